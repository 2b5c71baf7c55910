#include "viewer/Load.h"

#include "runs/KalvoFileInfo.h"

#include <QStyle>
#include "viewer/FolderLists.h"

#include <QToolButton>

TLoadDlg* LoadDlg = nullptr;

namespace {

TRunTableForm::TDesign LoadDesign()
{
    TRunTableForm::TDesign d;
    d.DriveCB = {11, 9, 331, 20};
    d.DirectoryLB = {11, 36, 331, 195};
    d.ActionB = {350, 187, 50, 44};
    d.FindA = {408, 183, 80, 50};
    d.EntryCountL = {10, 240, 24, 16};
    d.EntryCountTxt = {39, 240, 40, 16};
    d.RefreshB = {82, 235, 80, 25};
    d.AccuCaption = "Akku";
    return d;
}

} // namespace

TLoadDlg::TLoadDlg(QWidget* parent)
    : TRunTableForm(parent, QStringLiteral("LoadDlg"), QStringLiteral("Load data"), LoadDesign())
{
    LoadB = Place(new QToolButton(this), "LoadB", FDesign.ActionB.x(), FDesign.ActionB.y(), FDesign.ActionB.width(),
                  FDesign.ActionB.height());
    LoadB->setText(QStringLiteral("Load"));
    LoadB->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    LoadB->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    LoadB->setAutoRaise(true);
    LoadB->setEnabled(false);
    PreviewKeys(LoadB);
    connect(LoadB, &QToolButton::clicked, this, &TLoadDlg::LoadBClick);
    setTabOrder(DriveCB, DirectoryLB);
    setTabOrder(DirectoryLB, LoadB);
    setTabOrder(LoadB, RefreshB);
}

void TLoadDlg::LoadBClick()
{
    // Without a row the dialog still closes with OK and the path stays as it was.
    if (const TKalvoFileInfo* item = ItemAt(SelRow))
        ChosenPath = Folder() + RunTable::CellText(*item, RunTable::Columns - 1);
    accept();
}

void TLoadDlg::RowReceived()
{
    LoadB->setEnabled(true);
}

void TLoadDlg::TableDblClick(int row)
{
    if (row < 0 || row > RowCount - 1)
        return;
    SelectRow(row);
    LoadBClick();
}
