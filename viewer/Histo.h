#pragma once
// The "Histogram" window, shown modally from the main window's tool bar.
#include <QDialog>

class THistoDlg : public QDialog {
    Q_OBJECT
public:
    explicit THistoDlg(QWidget* parent = nullptr);
};

extern THistoDlg* HistoDlg;
