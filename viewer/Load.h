#pragma once
// The "Load data" dialog: the main window sets StartFolder, shows it modally and reads
// ChosenPath after OK. For now it lists the run files of the folder it was started in.
#include <QDialog>

class QListWidget;

class TLoadDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLoadDlg(QWidget* parent = nullptr);

    QString StartFolder; // the folder to show; kept as left
    QString ChosenPath;  // full path of the chosen run after OK

    QListWidget* FileLB;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TLoadDlg* LoadDlg;
