#pragma once
// The "Load data" dialog: the run table of a folder, filled by the folder scan and sortable by
// any column. The main window sets StartFolder, shows it modally and reads ChosenPath after OK.
#include "viewer/RunTableForm.h"

class TLoadDlg : public TRunTableForm {
    Q_OBJECT
public:
    explicit TLoadDlg(QWidget* parent = nullptr);

    QToolButton* LoadB;

    QString ChosenPath; // the chosen run's path after OK; kept as it was after Cancel

public slots:
    void LoadBClick();

protected:
    void Choose() override { LoadBClick(); }
    void RowReceived() override;
    void TableDblClick(int row) override;
};

extern TLoadDlg* LoadDlg;
