#pragma once
// The "Save data" dialog: the folder and file name a run is saved under and the run texts of its
// header, beside the run table of the folder. The main window sets RunPath and StartFolder,
// shows it modally and after OK reads the folder of DirectoryLB and the edits.
#include "viewer/RunTableForm.h"

class QLineEdit;

class TSaveDlg : public TRunTableForm {
    Q_OBJECT
public:
    explicit TSaveDlg(QWidget* parent = nullptr);

    QLabel *Track2L, *Driver2L, *Car2L, *Motor2L, *Akku2L, *Date2L, *Time2L, *Duration2L, *Name2L, *File2L, *Comment2L;
    QLineEdit *Track2E, *Driver2E, *Car2E, *Motor2E, *Akku2E, *Name2E, *File2E, *Comment2E;
    QLabel *Date2E, *Time2E, *Duration2E;
    QLabel* ExtensionL;
    QToolButton* SaveB;

    QString RunPath; // the current run's full path; set before showing

    // The path the file name edit and the folder make.
    QString ChosenPath() const;

public slots:
    void FormShow() override;
    void SaveBClick();
    void FillFields();
    void CopyRowFields();

protected:
    void Choose() override { SaveBClick(); }
    void TableMouseDown(Qt::MouseButton button, int row) override;
    void LayoutFields() override;

private:
    QString ProposedPath; // saving under it asks nothing when it is the run's own file
};

extern TSaveDlg* SaveDlg;
