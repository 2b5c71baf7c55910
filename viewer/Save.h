#pragma once
// The "Save data" dialog: the main window sets RunPath and StartFolder, shows it modally and
// after OK builds the path from the folder in DirectoryLB and File2E and takes the run texts
// from the edits.
#include <QDialog>

class QLineEdit;

class TSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSaveDlg(QWidget* parent = nullptr);

    QString RunPath;     // the run being saved
    QString StartFolder; // the folder to start in

    QLineEdit* DirectoryLB; // the chosen folder
    QLineEdit* Name2E;
    QLineEdit* File2E;
    QLineEdit* Track2E;
    QLineEdit* Driver2E;
    QLineEdit* Car2E;
    QLineEdit* Motor2E;
    QLineEdit* Akku2E;
    QLineEdit* Comment2E;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TSaveDlg* SaveDlg;
