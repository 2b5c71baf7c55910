// The save dialog on a temporary data folder of a few runs: what it proposes for an import and
// for a loaded run, the export number, the overwrite question, invalid names, copying a row's
// texts, keys while an edit has the focus, and saving an import that is then found and loaded
// again through the load dialog.
#include "runs/Global.h"
#include "viewer/FolderLists.h"
#include "viewer/Load.h"
#include "viewer/Save.h"
#include "viewer/Show.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/RunTableDialogs.h"
#include "tests/support/ChildTest.h"
#include "support/ViewerWindows.h"

using namespace RunTableDialogs;

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const char* const kOverwrite = "File exsits.\nWould you like to overwrite it?";

class SaveDialog : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        WriteRun("heat2.zvr", RunWith("Oval", "Bert", "Falcon", "n/a"));
        WriteRun("heat3.zvr", RunWith("Hall", "Carla"));
    }
    void TearDown() override
    {
        if (SaveDlg && SaveDlg->isVisible())
            SaveDlg->reject();
        if (LoadDlg && LoadDlg->isVisible())
            LoadDlg->reject();
        ViewerWindows::TearDown();
    }
    // Shows the dialog for a run of the data folder and waits for its table.
    void Open(const QString& run, int rows)
    {
        SaveDlg->RunPath = DataFolder() + run;
        SaveDlg->StartFolder = DataFolder();
        SaveDlg->open();
        ASSERT_TRUE(WaitForTable(SaveDlg, rows));
    }
    QString Ini() const { return QString::fromLatin1(RunBytes::Read(QDir(folder.path()).filePath("Kalvo.ini"))); }
};

TEST_F(SaveDialog, AnImportIsSavedUnderTheNextExportNumberWithItsEditedTextsAndFoundAgain)
{
    RunBytes::Texts texts;
    texts.track = "n/a";
    texts.name = "n/a";
    texts.comment = "n/a";
    Load(WriteRun("Last Import.zvr", RunBytes::Zvr(RunBytes::Ramp(64), {}, 2, 1, texts)));
    GlobalDlg->Options->SerNr = 7;
    WhenModal([this] {
        ASSERT_TRUE(WaitForTable(SaveDlg, 3));
        EXPECT_EQ(SaveDlg->windowTitle(), "Save data");
        EXPECT_EQ(SaveDlg->File2E->text(), "Data000007");
        EXPECT_EQ(SaveDlg->Name2E->text(), "Data000007");
        EXPECT_EQ(SaveDlg->Track2E->text(), "") << "n/a shows as empty";
        EXPECT_EQ(SaveDlg->Driver2E->text(), "Mira");
        EXPECT_EQ(SaveDlg->Comment2E->text(), "");
        EXPECT_EQ(SaveDlg->Date2E->text(), "01.01.2006");
        EXPECT_EQ(SaveDlg->Duration2E->text(), "03:00");
        EXPECT_EQ(SaveDlg->AkkuL->text(), "Accu");
        EXPECT_TRUE(Ini().contains("SerNr=8")) << "used up at showing";
        EXPECT_EQ(QApplication::focusWidget(), SaveDlg->Track2E);
        QTest::keyClicks(SaveDlg->Track2E, "Club hall");
        SaveDlg->Driver2E->clear();
        QTest::keyClick(SaveDlg->Comment2E, Qt::Key_Return);
    });
    ShowDlg->SaveB->click();
    EXPECT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
    const QString saved = DataFolder() + "Data000007.zvr";
    ASSERT_EQ(ShowDlg->FRunFileName, saved);
    EXPECT_FALSE(ShowDlg->FModified);
    const QByteArray bytes = RunBytes::Read(saved);
    EXPECT_EQ(RunBytes::FieldAt(bytes, RunBytes::Off::Track, 25), "Club hall");
    EXPECT_EQ(RunBytes::FieldAt(bytes, RunBytes::Off::Driver, 25), "n/a");
    EXPECT_EQ(RunBytes::FieldAt(bytes, RunBytes::Off::Comment, 51), "n/a");
    EXPECT_EQ(RunBytes::FieldAt(bytes, RunBytes::Off::Name, 25), "Data000007") << "the name is never n/a-filled";
    EXPECT_EQ(ShowDlg->Strecke2L->text(), "Club hall");

    // Found again in the load dialog by its track, and loaded.
    Load(QString());
    WhenModal([] {
        ASSERT_TRUE(WaitForTable(LoadDlg, 4));
        QTest::mouseClick(LoadDlg->TrackL, Qt::LeftButton); // 2 -> 1, descending: "Oval", "n/a"...
        QTest::mouseClick(LoadDlg->TrackL, Qt::LeftButton); // ascending
        const std::vector<QString> files = RowFiles(LoadDlg);
        const auto row = std::find(files.begin(), files.end(), "Data000007.zvr") - files.begin();
        ASSERT_LT(row, 4);
        EXPECT_EQ(LoadDlg->ItemAt(int(row))->Track, "Club hall");
        QTest::mouseClick(LoadDlg->PaintBox, Qt::LeftButton, {}, QPoint(10, int(row) * LoadDlg->RowHeight + 8));
        QTest::keyClick(LoadDlg->DirectoryLB, Qt::Key_Return);
    });
    ShowDlg->LoadB->click();
    EXPECT_EQ(ShowDlg->FRunFileName, saved);
    EXPECT_EQ(ShowDlg->Strecke2L->text(), "Club hall");
    EXPECT_FALSE(ShowDlg->FModified);
}

TEST_F(SaveDialog, TheExportProposalSkipsEarlierExportsAndACancelStillUsesANumber)
{
    WriteRun("Last Import.zvr", RunWith("n/a", "Mira"));
    WriteRun("Data000007.zvr", RunWith("Oval", "Old"));
    WriteRun("Data000008.zvr", RunWith("Oval", "Old"));
    GlobalDlg->Options->SerNr = 7;
    Open("Last Import.zvr", 5);
    EXPECT_EQ(SaveDlg->File2E->text(), "Data000009");
    QTest::keyClick(SaveDlg->Track2E, Qt::Key_Escape);
    EXPECT_EQ(SaveDlg->result(), QDialog::Rejected);
    EXPECT_EQ(GlobalDlg->Options->SerNr, 10);
    EXPECT_TRUE(Ini().contains("SerNr=10"));
}

TEST_F(SaveDialog, ALoadedRunIsProposedUnderItsOwnNameAndSavedThereWithoutAQuestion)
{
    Open("heat3.zvr", 2);
    EXPECT_EQ(SaveDlg->File2E->text(), "heat3");
    EXPECT_EQ(SaveDlg->Name2E->text(), "Heat 3");
    EXPECT_EQ(SaveDlg->Track2E->text(), "Hall");
    SaveDlg->SaveB->click();
    EXPECT_EQ(SaveDlg->result(), QDialog::Accepted);
    EXPECT_TRUE(answers->Requests().empty());
    EXPECT_EQ(SaveDlg->ChosenPath(), DataFolder() + "heat3.zvr");
}

TEST_F(SaveDialog, AnotherRunsNameAsksAndTheAnswerDecides)
{
    const struct {
        const char* name;
        QString file;
        int answer;
        bool open;
        int result;
    } cases[] = {
        {"Cancel keeps the dialog open", "heat2", Msg::Cancel, true, -1},
        {"No closes with Cancel", "heat2", Msg::No, false, QDialog::Rejected},
        {"Yes closes with OK", "heat2", Msg::Yes, false, QDialog::Accepted},
        {"a name differing in case is another file", "HEAT3", Msg::Cancel, true, -1},
    };
    WriteRun("HEAT3.zvr", RunWith("Ring", "Dora"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->Clear();
        Open("heat3.zvr", 3);
        SaveDlg->File2E->setText(c.file);
        SaveDlg->Driver2E->clear();
        SaveDlg->Name2E->clear();
        answers->Queue(c.answer);
        QTest::keyClick(SaveDlg->Driver2E, Qt::Key_Return);
        ASSERT_EQ(answers->Requests().size(), 1u);
        EXPECT_EQ(answers->Requests()[0].text, kOverwrite);
        EXPECT_EQ(answers->Requests()[0].caption, "Warning");
        EXPECT_EQ(answers->Requests()[0].icon, Msg::Icon::Warning);
        EXPECT_EQ(answers->Requests()[0].buttons, Msg::Buttons::YesNoCancel);
        EXPECT_EQ(SaveDlg->isVisible(), c.open);
        if (!c.open) {
            EXPECT_EQ(SaveDlg->result(), c.result);
        }
        EXPECT_EQ(SaveDlg->Driver2E->text(), "") << "the edits stay as they are on this path";
        if (SaveDlg->isVisible())
            SaveDlg->reject();
    }
}

TEST_F(SaveDialog, ANewNameFillsEmptyRunTextsButNotTheNameAndNoFileNameIsRefused)
{
    Open("heat3.zvr", 2);
    SaveDlg->File2E->setText("a/b");
    SaveDlg->SaveB->click();
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(answers->LastText(), "Invalid file name!");
    EXPECT_TRUE(SaveDlg->isVisible());

    SaveDlg->File2E->setText("heat4");
    SaveDlg->Driver2E->clear();
    SaveDlg->Name2E->clear();
    SaveDlg->SaveB->click();
    EXPECT_EQ(SaveDlg->result(), QDialog::Accepted);
    EXPECT_EQ(SaveDlg->Driver2E->text(), "n/a");
    EXPECT_EQ(SaveDlg->Name2E->text(), "");
    EXPECT_EQ(SaveDlg->Track2E->text(), "Hall");
    EXPECT_EQ(SaveDlg->ChosenPath(), DataFolder() + "heat4.zvr");

    // An empty name names ".zvr", which the table then lists.
    Open("heat3.zvr", 2);
    SaveDlg->File2E->clear();
    SaveDlg->SaveB->click();
    EXPECT_EQ(SaveDlg->result(), QDialog::Accepted);
    EXPECT_EQ(SaveDlg->ChosenPath(), DataFolder() + ".zvr");
}

TEST_F(SaveDialog, ARightClickCopiesTheRowsTextsOnly)
{
    Open("heat3.zvr", 2);
    SaveDlg->Comment2E->setText("kept");
    const int h = SaveDlg->RowHeight;
    QTest::mouseClick(SaveDlg->PaintBox, Qt::RightButton, {}, QPoint(10, 8)); // heat2: motor "n/a"
    EXPECT_EQ(SaveDlg->SelRow, 0);
    EXPECT_EQ(SaveDlg->Track2E->text(), "Oval");
    EXPECT_EQ(SaveDlg->Driver2E->text(), "Bert");
    EXPECT_EQ(SaveDlg->Motor2E->text(), "n/a");
    EXPECT_EQ(SaveDlg->Name2E->text(), "Heat 3");
    EXPECT_EQ(SaveDlg->File2E->text(), "heat3");
    EXPECT_EQ(SaveDlg->Comment2E->text(), "kept");
    // Below the last row: the selected row stays and is copied.
    SaveDlg->Track2E->clear();
    SaveDlg->PaintBox->resize(SaveDlg->PaintBox->width(), 6 * h);
    QTest::mouseClick(SaveDlg->PaintBox, Qt::RightButton, {}, QPoint(10, 5 * h));
    EXPECT_EQ(SaveDlg->SelRow, 0);
    EXPECT_EQ(SaveDlg->Track2E->text(), "Oval");
    QTest::mouseClick(SaveDlg->PaintBox, Qt::LeftButton, {}, QPoint(10, h + 8));
    EXPECT_EQ(SaveDlg->SelRow, 1);
    EXPECT_EQ(SaveDlg->Track2E->text(), "Oval") << "the left button only selects";
}

TEST_F(SaveDialog, TableKeysWinOverTheEditsButTheLetterRReachesThem)
{
    WriteRun("a.zvr", RunWith("Zoo", "Anna"));
    Open("heat3.zvr", 3);
    GlobalDlg->Options->LoadSaveSort = -1;
    SaveDlg->Comment2E->setText("abc");
    SaveDlg->Comment2E->setCursorPosition(1);
    QTest::keyClick(SaveDlg->Comment2E, Qt::Key_End);
    EXPECT_EQ(SaveDlg->SelRow, 2);
    EXPECT_EQ(SaveDlg->Comment2E->cursorPosition(), 1);
    QTest::keyClick(SaveDlg->Comment2E, Qt::Key_Home);
    EXPECT_EQ(SaveDlg->SelRow, 0);

    SaveDlg->Track2E->clear();
    QTest::keyClicks(SaveDlg->Track2E, "R");
    EXPECT_EQ(SaveDlg->Track2E->text(), "R");
    EXPECT_EQ(RowFiles(SaveDlg), (std::vector<QString>{"heat3.zvr", "heat2.zvr", "a.zvr"})) << "re-sorted by track";

    SaveDlg->Track2E->clear();
    QTest::keyClicks(SaveDlg->Track2E, QString(25, 'x'));
    EXPECT_EQ(SaveDlg->Track2E->text(), QString(24, 'x'));
    SaveDlg->Comment2E->clear();
    QTest::keyClicks(SaveDlg->Comment2E, QString(50, 'y'));
    EXPECT_EQ(SaveDlg->Comment2E->text(), QString(50, 'y'));
}

TEST_F(SaveDialog, AReadOnlyFolderFailsTheSaveAndSaysSo)
{
    if (!ChildTest::RunsHereUnprivileged())
        return;
    // An older run in a folder that allows no new file: not even it may be written over in
    // place, so the save fails and the older run stays whole.
    ASSERT_TRUE(QDir(DataFolder()).mkdir("locked"));
    const QString locked = DataFolder() + "locked/";
    WriteRun("locked/heat3.zvr", RunWith("Old", "Dora"));
    const QByteArray older = RunBytes::Read(locked + "heat3.zvr");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    struct Reopen {
        QString path;
        ~Reopen() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } reopen {locked};
    {
        QFile probe(locked + "probe");
        if (probe.open(QIODevice::WriteOnly))
            GTEST_SKIP() << "this file system ignores folder permissions";
    }
    Load(DataFolder() + "heat3.zvr");
    answers->Queue(Msg::Yes); // replace the older run
    WhenModal([locked] {
        ASSERT_TRUE(WaitForTable(SaveDlg, 2));
        SaveDlg->DirectoryLB->SetDirectory(locked);
        ASSERT_TRUE(WaitForTable(SaveDlg, 1));
        SaveDlg->SaveB->click();
    });
    ShowDlg->SaveB->click();
    ASSERT_EQ(answers->Requests().size(), 2u);
    EXPECT_EQ(answers->Requests()[0].text, kOverwrite);
    EXPECT_EQ(answers->LastText(), "Failure saving data!");
    EXPECT_TRUE(ShowDlg->FModified);
    EXPECT_EQ(ShowDlg->FRunFileName, locked + "heat3.zvr");
    EXPECT_EQ(RunBytes::Read(locked + "heat3.zvr"), older);
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList {"heat3.zvr"}) << "no temporary file is left";

    // The dialog opens in the folder that refused; the racer chooses another one there.
    const QString data = DataFolder();
    WhenModal([data] {
        ASSERT_TRUE(WaitForTable(SaveDlg, 1));
        SaveDlg->DirectoryLB->SetDirectory(data);
        ASSERT_TRUE(WaitForTable(SaveDlg, 2));
        SaveDlg->File2E->setText("heat9");
        SaveDlg->SaveB->click();
    });
    ShowDlg->SaveB->click();
    EXPECT_EQ(answers->Requests().size(), 2u) << answers->LastText().toStdString();
    EXPECT_FALSE(ShowDlg->FModified);
    EXPECT_EQ(ShowDlg->FRunFileName, data + "heat9.zvr");
    EXPECT_TRUE(QFileInfo(data + "heat9.zvr").isFile());
    EXPECT_EQ(RunBytes::Read(locked + "heat3.zvr"), older);
}

} // namespace
