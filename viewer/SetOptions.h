#pragma once
// The "Change settings" window, shown modally from the main window's tool bar.
#include "framework/Form.h"

class TSetOptionsDlg : public TForm {
    Q_OBJECT
public:
    explicit TSetOptionsDlg(QWidget* parent = nullptr);
};

extern TSetOptionsDlg* SetOptionsDlg;
