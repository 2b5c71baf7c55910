// The Load and Save buttons: the load dialog's start folder and choice, saving through the save
// dialog, the marker records it writes, and a save that fails.
#include "runs/Global.h"
#include "viewer/Load.h"
#include "viewer/FolderLists.h"
#include "viewer/Save.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

using Buttons = ViewerWindows;

TEST_F(Buttons, LoadStartsInTheDataFolderAndLoadsTheChoice)
{
    WriteRun("a.zvr", RunBytes::Zvr(RunBytes::Ramp(30), {}));
    ASSERT_TRUE(LoadDlg->StartFolder.isEmpty());
    WhenModal([] {
        ASSERT_TRUE(QTest::qWaitFor([] { return LoadDlg->RowCount == 1; }, 5000));
        QTest::keyClick(LoadDlg, Qt::Key_Return);
    });
    ShowDlg->LoadB->click();
    EXPECT_EQ(LoadDlg->StartFolder, DataFolder());
    EXPECT_EQ(ShowDlg->FRunFileName, DataFolder() + "a.zvr");
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 30);
}

TEST_F(Buttons, LoadAfterCancelledQuestionOrDialogKeepsTheRun)
{
    const QString path = WriteRun("keep.zvr", RunBytes::Zvr(RunBytes::Ramp(30), {}));
    Load(path);
    ShowDlg->FModified = true;
    answers->Queue(Msg::Cancel);
    ShowDlg->LoadB->click(); // no dialog opens: the question said Cancel
    EXPECT_EQ(ShowDlg->FRunFileName, path);

    answers->Queue(Msg::No);
    WhenModal([] { LoadDlg->reject(); });
    ShowDlg->LoadB->click();
    EXPECT_EQ(ShowDlg->FRunFileName, path);
    EXPECT_TRUE(ShowDlg->FModified);
}

TEST_F(Buttons, SaveWritesTheDialogsTextsUnderTheChosenName)
{
    Load(WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(64), {{9, "Lap", 0}})));
    const QString folder = DataFolder();
    WhenModal([folder] {
        EXPECT_EQ(SaveDlg->RunPath, folder + "Last Import.zvr");
        EXPECT_EQ(SaveDlg->StartFolder, folder);
        SaveDlg->DirectoryLB->SetDirectory(folder);
        SaveDlg->File2E->setText("Club race");
        SaveDlg->Name2E->setText("Final");
        SaveDlg->Track2E->setText("Hall");
        SaveDlg->Comment2E->setText("new tyres");
        SaveDlg->SaveB->click();
    });
    ShowDlg->SaveB->click();
    EXPECT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
    EXPECT_FALSE(ShowDlg->FModified);
    EXPECT_EQ(ShowDlg->FRunFileName, folder + "Club race.zvr");
    EXPECT_EQ(ShowDlg->Filename2L->text(), "Club race.zvr");
    EXPECT_EQ(ShowDlg->Name2L->text(), "Final");
    EXPECT_EQ(ShowDlg->Strecke2L->text(), "Hall");
    const QByteArray saved = RunBytes::Read(folder + "Club race.zvr");
    ASSERT_EQ(saved.size(), 1024 + 64 * 8 + 30);
    EXPECT_EQ(RunBytes::FieldAt(saved, 54, 25), "Final");
    EXPECT_EQ(RunBytes::FieldAt(saved, 95, 25), "Hall");
    EXPECT_EQ(RunBytes::FieldAt(saved, 220, 51), "new tyres");
}

TEST_F(Buttons, AFailedSaveSaysSoAndKeepsTheChosenPath)
{
    Load(WriteRun("run.zvr", RunBytes::Zvr(RunBytes::Ramp(64), {})));
    // The folder chosen in the dialog is gone by the time the run is written.
    ASSERT_TRUE(QDir(DataFolder()).mkdir("gone"));
    const QString gone = DataFolder() + "gone/";
    WhenModal([gone] {
        SaveDlg->DirectoryLB->SetDirectory(gone);
        ASSERT_TRUE(QDir(gone).removeRecursively());
        SaveDlg->File2E->setText("x");
        SaveDlg->SaveB->click();
    });
    ShowDlg->SaveB->click();
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(answers->LastText(), "Failure saving data!");
    EXPECT_TRUE(ShowDlg->FModified);
    EXPECT_EQ(ShowDlg->FRunFileName, gone + "x.zvr");
}

TEST_F(Buttons, AnImportSavedUnderTheImportsOwnNameStaysUnsaved)
{
    // The next import replaces "Last Import.zvr" unasked, so the run must still count as unsaved.
    const QString folder = DataFolder();
    Load(WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(64), {})));
    ASSERT_TRUE(ShowDlg->FModified);
    answers->Queue(Msg::Yes); // replace the existing file
    WhenModal([folder] {
        SaveDlg->DirectoryLB->SetDirectory(folder);
        SaveDlg->File2E->setText("Last Import");
        SaveDlg->Name2E->setText("Heat 1");
        SaveDlg->SaveB->click();
    });
    ShowDlg->SaveB->click();
    for (const auto& r : answers->Requests())
        EXPECT_NE(r.text, "Failure saving data!") << "the file was written";
    EXPECT_EQ(RunBytes::FieldAt(RunBytes::Read(folder + "Last Import.zvr"), 54, 25), "Heat 1");
    EXPECT_TRUE(ShowDlg->FModified);

    answers->Queue(Msg::Cancel);
    EXPECT_FALSE(ShowDlg->ConfirmDiscard());
    EXPECT_EQ(answers->LastText(), "The data and markers have not been saved!\n\nSave now?");
}

TEST_F(Buttons, SaveWithoutARunDoesNothing)
{
    bool shown = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            shown = true;
            m->close();
        }
    });
    ShowDlg->SaveBClick();
    QTest::qWait(100); // the check above has run
    EXPECT_FALSE(shown);
}

TEST_F(Buttons, SavedMarkersStandInPositionOrderWithKindZeroOrOne)
{
    // Any non-zero kind marks an analysis marker; the file stores that as 1.
    const QString path =
        WriteRun("kinds.zvr", RunBytes::Zvr(RunBytes::Ramp(700), {{600, "C", 0}, {100, "A", 5}, {300, "B", 1}}));
    Load(path);
    ShowDlg->SaveRun();
    ASSERT_FALSE(ShowDlg->FModified);
    const QByteArray saved = RunBytes::Read(path);
    const int first = RunBytes::Off::HeaderSize + 700 * 8;
    ASSERT_EQ(saved.size(), first + 3 * 30);
    const struct {
        int32_t position;
        const char* name;
        char kind;
    } want[] = {{100, "A", 1}, {300, "B", 1}, {600, "C", 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].name);
        const int at = first + i * 30;
        EXPECT_EQ(RunBytes::GetI32(saved, at), want[i].position);
        EXPECT_EQ(RunBytes::FieldAt(saved, at + 4, 25), want[i].name);
        EXPECT_EQ(saved.at(at + 29), want[i].kind);
    }
}

} // namespace
