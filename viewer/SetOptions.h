#pragma once
// The "Change settings" window, shown modally from the main window's tool bar.
#include <QDialog>

class TSetOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSetOptionsDlg(QWidget* parent = nullptr);
};

extern TSetOptionsDlg* SetOptionsDlg;
