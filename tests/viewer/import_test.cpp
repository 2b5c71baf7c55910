// Import: only a completed transfer replaces the run, and it asks nothing.
#include "runs/Global.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

using Import = ViewerWindows;

TEST_F(Import, AFailedTransferChangesNothing)
{
    const QString path = WriteRun("run.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {}));
    Load(path);
    WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(40), {}));
    ImportDialogs::SetRunner([](bool) { return 1; });
    ShowDlg->ImportB->click();
    EXPECT_EQ(ShowDlg->FRunFileName, path);
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 100);
}

TEST_F(Import, ACompletedTransferLoadsTheImportWithoutAsking)
{
    Load(WriteRun("run.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {})));
    ShowDlg->FModified = true; // a changed run is replaced all the same
    WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(40), {}));
    std::vector<bool> asked;
    GlobalDlg->Options->UseUSB = false;
    ImportDialogs::SetRunner([&](bool usb) {
        asked.push_back(usb);
        return 0;
    });
    ShowDlg->ImportB->click();
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_TRUE(answers->Requests().empty());
    EXPECT_EQ(ShowDlg->FRunFileName, DataFolder() + "Last Import.zvr");
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 40);
    EXPECT_TRUE(ShowDlg->FModified);
    EXPECT_EQ(ShowDlg->Filename2L->text(), "Last Import.zvr");
}

TEST_F(Import, WithoutTheRunnerTheDialogsThemselvesDecide)
{
    // No transfer happened in a dialog that is closed at once.
    ImportDialogs::SetRunner({});
    WhenModal([] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    ShowDlg->ImportB->click();
    EXPECT_TRUE(ShowDlg->FRunFileName.isEmpty());
}

} // namespace
