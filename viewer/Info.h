#pragma once
// The "Info" window, shown modally from the main window's tool bar.
#include <QDialog>

class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget* parent = nullptr);
};

extern TInfoDlg* InfoDlg;
