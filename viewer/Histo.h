#pragma once
// The "Histogram" window, shown modally from the main window's tool bar.
#include "framework/Form.h"

class THistoDlg : public TForm {
    Q_OBJECT
public:
    explicit THistoDlg(QWidget* parent = nullptr);
};

extern THistoDlg* HistoDlg;
