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
    int shown = 0;
    ImportDialogs::SetRunner([&](bool) {
        ++shown;
        return 1;
    });
    ShowDlg->ImportB->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ShowDlg->FRunFileName, path);
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 100);
    EXPECT_FALSE(ShowDlg->FModified);
}

TEST_F(Import, ACompletedTransferLoadsTheImportWithoutAsking)
{
    WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(40), {}));
    // A changed run is replaced all the same; either way the import is an unsaved run.
    for (bool changedBefore : {true, false}) {
        SCOPED_TRACE(changedBefore ? "changed run" : "saved run");
        Load(WriteRun("run.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {})));
        ShowDlg->FModified = changedBefore;
        answers->Clear();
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
}

TEST_F(Import, WithoutTheRunnerTheDialogsThemselvesDecide)
{
    // The dialog the options choose is shown; closed at once, it transferred nothing.
    ImportDialogs::SetRunner({});
    for (bool usb : {true, false}) {
        SCOPED_TRACE(usb ? "USB" : "RS-232");
        GlobalDlg->Options->UseUSB = usb;
        QString shown;
        WhenModal([&shown] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                shown = m->objectName();
                m->close();
            }
        });
        ShowDlg->ImportB->click();
        EXPECT_EQ(shown, usb ? "USBImportDlg" : "RS232KalvoDlg");
        EXPECT_TRUE(ShowDlg->FRunFileName.isEmpty());
    }
}

} // namespace
