// The unsaved-run question when the main window closes: Yes, No and Cancel for a changed run,
// an import, a legacy text run, and a save that fails.
#include "runs/Global.h"
#include "viewer/FolderLists.h"
#include "viewer/Save.h"
#include "viewer/Show.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

using CloseQuestion = ViewerWindows;
using RunBytes::Marker;

const char* const kMarkersText = "The markers have not been saved!\n\nSave now?";
const char* const kImportText = "The data and markers have not been saved!\n\nSave now?";

// A changed run: a marker set by hand (what the marker commands do) on a loaded file.
QByteArray ChangeRun()
{
    GlobalDlg->AddMarker(50, QStringLiteral("Hand"), 1);
    ShowDlg->FModified = true;
    return {};
}

TEST_F(CloseQuestion, NothingUnsavedClosesWithoutAsking)
{
    Load(WriteRun("run.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {})));
    EXPECT_TRUE(ShowDlg->close());
    EXPECT_TRUE(answers->Requests().empty());
    EXPECT_TRUE(ShowDlg->FClosing);
}

TEST_F(CloseQuestion, ChangedRunAnsweredYesNoCancel)
{
    const struct Case {
        int answer;
        bool closes;
        bool written;
    } cases[] = {{Msg::No, true, false}, {Msg::Cancel, false, false}, {Msg::Yes, true, true}};
    for (const Case& c : cases) {
        const QByteArray original = RunBytes::Zvr(RunBytes::Ramp(100), {{80, "Second", 0}, {20, "First", 3}});
        const QString path = WriteRun("run.zvr", original);
        ShowDlg->FClosing = false;
        ShowDlg->show();
        Load(path);
        ChangeRun();
        answers->Clear();
        answers->Queue(c.answer);
        EXPECT_EQ(ShowDlg->close(), c.closes) << c.answer;
        ASSERT_GE(answers->Requests().size(), 1u);
        EXPECT_EQ(answers->Requests()[0].text, kMarkersText);
        EXPECT_EQ(answers->Requests()[0].caption, "Warning");
        EXPECT_EQ(answers->Requests()[0].buttons, Msg::Buttons::YesNoCancel);
        EXPECT_EQ(answers->Requests().size(), 1u) << answers->LastText().toStdString();
        const QByteArray now = RunBytes::Read(path);
        if (!c.written) {
            EXPECT_EQ(now, original) << c.answer;
            continue;
        }
        // In place: the run's own texts and samples, the markers anew in position order.
        EXPECT_FALSE(ShowDlg->FModified);
        ASSERT_EQ(now.size(), 1024 + 800 + 3 * 30);
        EXPECT_EQ(now.mid(1024, 800), original.mid(1024, 800));
        EXPECT_EQ(RunBytes::FieldAt(now, 54, 25), "Heat 3");
        EXPECT_EQ(RunBytes::FieldAt(now, 220, 51), "dry");
        EXPECT_EQ(now.mid(79, 16), original.mid(79, 16)); // date-time and duration
        EXPECT_EQ(RunBytes::Int32At(now, 16), 3);
        const int m = 1024 + 800;
        const struct {
            int position;
            const char* name;
            int kind;
        } expected[] = {{20, "First", 1}, {50, "Hand", 1}, {80, "Second", 0}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(RunBytes::Int32At(now, m + 30 * i), expected[i].position);
            EXPECT_EQ(RunBytes::FieldAt(now, m + 30 * i + 4, 25), expected[i].name);
            EXPECT_EQ(int(uint8_t(now[m + 30 * i + 29])), expected[i].kind);
        }
    }
}

TEST_F(CloseQuestion, ImportIsSavedThroughTheSaveDialog)
{
    Load(WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {})));
    ASSERT_TRUE(ShowDlg->FModified);

    // Yes, then the dialog is cancelled: nothing written, the window stays.
    answers->Queue(Msg::Yes);
    WhenModal([] { SaveDlg->reject(); });
    EXPECT_FALSE(ShowDlg->close());
    EXPECT_EQ(answers->Requests()[0].text, kImportText);
    EXPECT_TRUE(ShowDlg->FModified);

    // Yes, then OK with a name: saved there, with the dialog's texts.
    answers->Clear();
    answers->Queue(Msg::Yes);
    const QString folder = DataFolder();
    WhenModal([folder] {
        SaveDlg->DirectoryLB->SetDirectory(folder);
        SaveDlg->File2E->setText("Final");
        SaveDlg->Name2E->setText("A name of exactly 24 chr");
        SaveDlg->Comment2E->setText(QString(50, 'c'));
        SaveDlg->SaveB->click();
    });
    EXPECT_TRUE(ShowDlg->close());
    const QByteArray saved = RunBytes::Read(folder + "Final.zvr");
    ASSERT_EQ(saved.size(), 1024 + 800);
    EXPECT_EQ(RunBytes::FieldAt(saved, 54, 25), "A name of exactly 24 chr");
    EXPECT_EQ(RunBytes::FieldAt(saved, 220, 51), QByteArray(50, 'c'));
    EXPECT_EQ(ShowDlg->FRunFileName, folder + "Final.zvr");
}

TEST_F(CloseQuestion, LegacyTextRunBecomesAZvrBesideIt)
{
    QByteArray text;
    for (int s = 0; s < 30; ++s)
        text += QByteArray::number(20 + s) + " 700 5 50 \r\n";
    text += "*12*Lap*\r\n";
    const QString txt = WriteRun("old.TXT", text);
    const QString zvr = DataFolder() + "old.zvr";

    // Another run already bears the name: asked, and No keeps both files and the window.
    const QByteArray other = RunBytes::Zvr(RunBytes::Ramp(7), {});
    RunBytes::Write(zvr, other);
    Load(txt);
    ASSERT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 30);
    ChangeRun();
    answers->Queue(Msg::Yes);
    answers->Queue(Msg::No);
    EXPECT_FALSE(ShowDlg->close());
    ASSERT_EQ(answers->Requests().size(), 2u);
    EXPECT_EQ(answers->Requests()[1].text, "The file \"old.zvr\" already exists!\n\nReplace it?");
    EXPECT_EQ(RunBytes::Read(zvr), other);
    EXPECT_EQ(ShowDlg->Filename2L->text(), "old.TXT");
    EXPECT_EQ(ShowDlg->FRunFileName, txt);

    // Replacing it is allowed when confirmed; the ".zvr" becomes the current file.
    answers->Clear();
    answers->Queue(Msg::Yes);
    answers->Queue(Msg::Yes);
    EXPECT_TRUE(ShowDlg->close());
    const QByteArray saved = RunBytes::Read(zvr);
    ASSERT_EQ(saved.size(), 1024 + 30 * 8 + 2 * 30);
    EXPECT_EQ(RunBytes::Int32At(saved, 8), 30);
    EXPECT_EQ(RunBytes::Int32At(saved, 1024 + 240), 12);
    EXPECT_EQ(ShowDlg->FRunFileName, zvr);
    EXPECT_EQ(ShowDlg->Filename2L->text(), "old.zvr");
    EXPECT_EQ(RunBytes::Read(txt), text);
}

TEST_F(CloseQuestion, LegacyTextRunWithoutAZvrIsSavedWithoutASecondQuestion)
{
    const QString txt = WriteRun("plain.txt", "1 2 3 4 \r\n5 6 7 8 \r\n");
    Load(txt);
    ChangeRun();
    answers->Queue(Msg::Yes);
    EXPECT_TRUE(ShowDlg->close());
    EXPECT_EQ(answers->Requests().size(), 1u);
    EXPECT_TRUE(QFile::exists(DataFolder() + "plain.zvr"));
}

TEST_F(CloseQuestion, AFailedSaveKeepsTheProgramRunning)
{
    QDir(DataFolder()).mkdir("gone");
    const QString path = WriteRun("gone/run.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {}));
    Load(path);
    ChangeRun();
    ASSERT_TRUE(QDir(DataFolder() + "gone").removeRecursively());
    answers->Queue(Msg::Yes);
    EXPECT_FALSE(ShowDlg->close());
    ASSERT_EQ(answers->Requests().size(), 2u);
    EXPECT_EQ(answers->Requests()[1].text, "Failure saving data!");
    EXPECT_EQ(answers->Requests()[1].caption, "Error");
    EXPECT_TRUE(ShowDlg->FModified);
    EXPECT_FALSE(ShowDlg->FClosing);
}

} // namespace
