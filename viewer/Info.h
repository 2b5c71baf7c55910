#pragma once
// The "Info" window, shown modally from the main window's tool bar.
#include "framework/Form.h"

class TInfoDlg : public TForm {
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget* parent = nullptr);
};

extern TInfoDlg* InfoDlg;
