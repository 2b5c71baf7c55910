// The viewer's dialogs with edits, driven by Tab and Shift+Tab delivered to their windows as the
// window system delivers them: each key moves the focus one control along the window's order.
#include "devicelink/ui/Splash.h"
#include "runs/Global.h"
#include "viewer/FolderLists.h"
#include "viewer/Load.h"
#include "viewer/Save.h"
#include "viewer/SetOptions.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/RunTableDialogs.h"
#include "support/ViewerWindows.h"
#include "tests/support/TabWalk.h"

using namespace RunTableDialogs;

namespace {

class TabOrder : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
        WriteRun("heat2.zvr", RunWith("Oval", "Bert"));
    }
    void TearDown() override
    {
        for (QDialog* d : {static_cast<QDialog*>(SaveDlg), static_cast<QDialog*>(LoadDlg),
                           static_cast<QDialog*>(SetOptionsDlg)})
            if (d && d->isVisible())
                d->reject();
        ViewerWindows::TearDown();
    }
    void OpenSave()
    {
        SaveDlg->RunPath = DataFolder() + "heat2.zvr";
        SaveDlg->StartFolder = DataFolder();
        SaveDlg->open();
        ASSERT_TRUE(WaitForTable(SaveDlg, 1));
        TabWalk::Activate(SaveDlg);
    }
    static std::vector<QLineEdit*> RunTexts()
    {
        return {SaveDlg->Track2E, SaveDlg->Driver2E, SaveDlg->Car2E,  SaveDlg->Motor2E,
                SaveDlg->Akku2E,  SaveDlg->Name2E,   SaveDlg->File2E, SaveDlg->Comment2E};
    }
};

TEST_F(TabOrder, SaveDialogWalksTheRunTextsThenTheTable)
{
    OpenSave();
    ASSERT_EQ(TabWalk::Focused(), "Track2E");
    const std::vector<QLineEdit*> texts = RunTexts();
    std::vector<QWidget*> cycle(texts.begin(), texts.end());
    for (QWidget* w : std::initializer_list<QWidget*>{SaveDlg->SaveB, SaveDlg->DriveCB, SaveDlg->DirectoryLB,
                                                      SaveDlg->RefreshB, SaveDlg->ScrollBox})
        cycle.push_back(w);
    TabWalk::ExpectCycle(SaveDlg, cycle);
}

TEST_F(TabOrder, SaveDialogRunTextsTypedWithTabBetweenLandInTheirEdits)
{
    OpenSave();
    for (QLineEdit* e : RunTexts())
        e->clear();
    const char* const typed[] = {"Oval", "Bert", "Falcon", "19T", "LiPo", "Heat", "heat9", "dry"};
    for (const char* text : typed) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(SaveDlg->windowHandle(), *c);
        TabWalk::Press(SaveDlg, false);
    }
    const std::vector<QLineEdit*> edits = RunTexts();
    for (std::size_t i = 0; i < edits.size(); ++i)
        EXPECT_EQ(edits[i]->text().toStdString(), typed[i]) << edits[i]->objectName().toStdString();
}

TEST_F(TabOrder, OptionsDialogWalksItsThreeSpinEdits)
{
    TabWalk::Activate(SetOptionsDlg);
    ASSERT_EQ(TabWalk::Focused(), "PanSpeedE");
    TabWalk::ExpectCycle(SetOptionsDlg, {SetOptionsDlg->PanSpeedE, SetOptionsDlg->MinLapE, SetOptionsDlg->SensE});
}

TEST_F(TabOrder, LoadDialogWalksFolderButtonsAndTable)
{
    LoadDlg->StartFolder = DataFolder();
    LoadDlg->open();
    ASSERT_TRUE(WaitForTable(LoadDlg, 1));
    TabWalk::Activate(LoadDlg);
    LoadDlg->DriveCB->setFocus();
    TabWalk::ExpectCycle(LoadDlg, {LoadDlg->DriveCB, LoadDlg->DirectoryLB, LoadDlg->LoadB, LoadDlg->RefreshB,
                                   LoadDlg->ScrollBox});
}

} // namespace
