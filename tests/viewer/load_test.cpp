// The load dialog on a temporary data folder of a few runs: the table filling from the scan,
// header clicks, keys, mouse and wheel, Refresh, the start folder, the file choice by mask, a
// folder of a few thousand runs, and Enter loading the chosen run into the main window.
#include "framework/ui/Application.h"
#include "runs/Global.h"
#include "viewer/FolderLists.h"
#include "viewer/Load.h"
#include "viewer/Show.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "support/RunTableDialogs.h"
#include "support/ViewerWindows.h"

using namespace RunTableDialogs;

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

class LoadDialog : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        WriteRun("a.zvr", RunWith("Oval", "Bert"));
        WriteRun("b.zvr", RunWith("Hall", "Carla"));
        WriteRun("c.zvr", RunWith("Ring", "Anna"));
    }
    void TearDown() override
    {
        if (LoadDlg && LoadDlg->isVisible())
            LoadDlg->reject();
        ViewerWindows::TearDown();
    }
    // Opens the dialog on the data folder and waits for its table.
    void Open(int rows = 3)
    {
        LoadDlg->StartFolder = DataFolder();
        LoadDlg->open();
        ASSERT_TRUE(WaitForTable(LoadDlg, rows));
    }
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Whatever control has the focus: the form sees the key first.
        QTest::keyClick(LoadDlg->DirectoryLB, Qt::Key(key), modifiers);
    }
    QString Ini() const { return QString::fromLatin1(RunBytes::Read(QDir(folder.path()).filePath("Kalvo.ini"))); }
    // The colour a row is painted in, beside its texts.
    static QColor RowColour(int row)
    {
        const QImage image = LoadDlg->PaintBox->grab().toImage();
        return image.pixelColor(4 * LoadDlg->ColWidth - 8, row * LoadDlg->RowHeight + 2);
    }
};

TEST_F(LoadDialog, TheTableFillsFromTheScanWithTheFirstRowSelected)
{
    Open();
    EXPECT_EQ(LoadDlg->windowTitle(), "Load data");
    EXPECT_EQ(LoadDlg->EntryCountL->text(), "3");
    EXPECT_FALSE(LoadDlg->FindA->isVisible());
    EXPECT_TRUE(LoadDlg->LoadB->isEnabled());
    EXPECT_EQ(LoadDlg->SelRow, 0);
    EXPECT_EQ(RowFiles(LoadDlg), (std::vector<QString>{"a.zvr", "b.zvr", "c.zvr"}));
    EXPECT_EQ(RowDrivers(LoadDlg), (std::vector<QString>{"Bert", "Carla", "Anna"}));
    EXPECT_EQ(LoadDlg->PaintBox->height(), 3 * LoadDlg->RowHeight);
    EXPECT_EQ(RowColour(0), GlobalDlg->HighlightColor);
    EXPECT_EQ(RowColour(1), GlobalDlg->RowColors[1]);
    EXPECT_EQ(RowColour(2), GlobalDlg->RowColors[0]);
    // The window takes its size from the work area, the table the rest below the count.
    EXPECT_GT(LoadDlg->LoadP->height(), 100);
    EXPECT_EQ(LoadDlg->ColWidth, LoadDlg->TableWidth / 8);
    EXPECT_EQ(LoadDlg->AkkuL->text(), "Akku");
    EXPECT_TRUE(LoadDlg->FileL->font().bold()) << "the default key sorts by file";
    EXPECT_EQ(LoadDlg->SortSymPB->parentWidget(), LoadDlg->FileP);
}

TEST_F(LoadDialog, HeaderClicksSortReverseAndReachTheIniOnHiding)
{
    Open();
    ASSERT_EQ(GlobalDlg->Options->LoadSaveSort, 8);
    QTest::mouseClick(LoadDlg->DriverL, Qt::LeftButton);
    EXPECT_EQ(GlobalDlg->Options->LoadSaveSort, 2);
    EXPECT_EQ(RowDrivers(LoadDlg), (std::vector<QString>{"Carla", "Bert", "Anna"}));
    EXPECT_TRUE(LoadDlg->DriverL->font().bold());
    EXPECT_FALSE(LoadDlg->FileL->font().bold());
    EXPECT_EQ(LoadDlg->SortSymPB->parentWidget(), LoadDlg->DriverP);
    // The selected run (a.zvr, Bert) is followed to its new row.
    EXPECT_EQ(LoadDlg->SelRow, 1);
    EXPECT_EQ(RowColour(1), GlobalDlg->HighlightColor);
    EXPECT_EQ(RowColour(0), GlobalDlg->RowColors[0]);

    // A click on the triangle is a click on its column's title.
    QTest::mouseClick(LoadDlg->SortSymPB, Qt::LeftButton);
    EXPECT_EQ(GlobalDlg->Options->LoadSaveSort, -2);
    EXPECT_EQ(RowDrivers(LoadDlg), (std::vector<QString>{"Anna", "Bert", "Carla"}));
    EXPECT_EQ(LoadDlg->SelRow, 1);

    QTest::mouseClick(LoadDlg->TrackL, Qt::LeftButton);
    EXPECT_EQ(GlobalDlg->Options->LoadSaveSort, -1) << "another column keeps the direction";
    EXPECT_FALSE(Ini().contains("LoadSaveSort=-1"));
    LoadDlg->reject();
    EXPECT_TRUE(Ini().contains("LoadSaveSort=-1")) << Ini().toStdString();
    EXPECT_EQ(LoadDlg->StartFolder, DataFolder());
}

TEST_F(LoadDialog, KeysMoveTheSelectionWhateverHasTheFocus)
{
    for (int i = 0; i < 7; ++i)
        WriteRun(QString::asprintf("d%d.zvr", i), RunWith("Oval", "Bert"));
    Open(10);
    const int page = LoadDlg->PageRows;
    ASSERT_GT(page, 0);
    const struct {
        const char* name;
        int key;
        int row;
    } steps[] = {
        {"down", Qt::Key_Down, 1},
        {"end", Qt::Key_End, 9},
        {"down on the last row", Qt::Key_Down, 9},
        {"page up from the last", Qt::Key_PageUp, std::max(0, 9 - page)},
        {"home", Qt::Key_Home, 0},
        {"up on the first row", Qt::Key_Up, 0},
        {"page down", Qt::Key_PageDown, std::min(9, page)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Key(s.key);
        EXPECT_EQ(LoadDlg->SelRow, s.row);
    }
    EXPECT_EQ(LoadDlg->DirectoryLB->Directory() + '/', DataFolder()) << "the folder list never saw the keys";
}

TEST_F(LoadDialog, MouseAndWheelSelectRows)
{
    Open();
    const int h = LoadDlg->RowHeight;
    // The top fifth of row 2 still belongs to row 1.
    QTest::mouseClick(LoadDlg->PaintBox, Qt::LeftButton, {}, QPoint(20, 2 * h + h / 5 - 1));
    EXPECT_EQ(LoadDlg->SelRow, 1);
    QTest::mouseClick(LoadDlg->PaintBox, Qt::LeftButton, {}, QPoint(20, 2 * h + h / 5));
    EXPECT_EQ(LoadDlg->SelRow, 2);
    QTest::mouseClick(LoadDlg->PaintBox, Qt::RightButton, {}, QPoint(20, 2));
    EXPECT_EQ(LoadDlg->SelRow, 2) << "only the left button selects here";
    // Below the last row nothing is selected.
    QTest::mouseClick(LoadDlg->PaintBox, Qt::LeftButton, {}, QPoint(20, 1));
    EXPECT_EQ(LoadDlg->SelRow, 0);
    LoadDlg->PaintBox->resize(LoadDlg->PaintBox->width(), 10 * h);
    QTest::mouseClick(LoadDlg->PaintBox, Qt::LeftButton, {}, QPoint(20, 8 * h));
    EXPECT_EQ(LoadDlg->SelRow, 0);

    const auto wheel = [](int delta) {
        QWheelEvent event(QPointF(20, 5), QPointF(20, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(LoadDlg->ScrollBox->viewport(), &event);
    };
    wheel(-120); // toward the user
    EXPECT_EQ(LoadDlg->SelRow, 1);
    wheel(-120);
    EXPECT_EQ(LoadDlg->SelRow, 2);
    wheel(120);
    EXPECT_EQ(LoadDlg->SelRow, 1);
    EXPECT_EQ(LoadDlg->ScrollBox->verticalScrollBar()->value(), 0);
}

TEST_F(LoadDialog, EnterLoadsTheChosenRunIntoTheMainWindow)
{
    WhenModal([] {
        ASSERT_TRUE(WaitForTable(LoadDlg, 3));
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    ShowDlg->LoadB->click();
    EXPECT_EQ(ShowDlg->FRunFileName, DataFolder() + "b.zvr");
    EXPECT_EQ(ShowDlg->Fahrer2L->text(), "Carla");
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 20);
    EXPECT_FALSE(GlobalDlg->FileScan) << "the scan ends with the dialog";
    EXPECT_EQ(LoadDlg->SelItem, -1);

    // A double click on a row loads it too; Escape keeps the run.
    WhenModal([] {
        ASSERT_TRUE(WaitForTable(LoadDlg, 3));
        QTest::mouseDClick(LoadDlg->PaintBox, Qt::LeftButton, {}, QPoint(20, 2 * LoadDlg->RowHeight + 8));
    });
    ShowDlg->LoadB->click();
    EXPECT_EQ(ShowDlg->FRunFileName, DataFolder() + "c.zvr");
    WhenModal([] {
        ASSERT_TRUE(WaitForTable(LoadDlg, 3));
        Key(Qt::Key_Escape);
    });
    ShowDlg->LoadB->click();
    EXPECT_EQ(ShowDlg->FRunFileName, DataFolder() + "c.zvr");
    EXPECT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
}

TEST_F(LoadDialog, RefreshSortsWithoutRereadingAndANewShowingListsANewFile)
{
    Open();
    WriteRun("0new.zvr", RunWith("Oval", "Zoe"));
    // Both the button's letter and F3; the letter is not taken from the control.
    Key(Qt::Key_R);
    EXPECT_EQ(RowFiles(LoadDlg), (std::vector<QString>{"c.zvr", "b.zvr", "a.zvr"})) << "key 8: file names Z to A";
    EXPECT_EQ(LoadDlg->RowCount, 3);
    EXPECT_EQ(LoadDlg->SelRow, 0) << "Refresh does not move the selection";
    Key(Qt::Key_Down);
    EXPECT_EQ(LoadDlg->SelRow, 1);
    GlobalDlg->Options->LoadSaveSort = -2;
    Key(Qt::Key_F3);
    EXPECT_EQ(RowDrivers(LoadDlg), (std::vector<QString>{"Anna", "Bert", "Carla"}));
    // Enter takes the run in the selected row.
    Key(Qt::Key_Return);
    EXPECT_EQ(LoadDlg->ChosenPath, DataFolder() + "a.zvr");

    Open(4);
    EXPECT_EQ(RowFiles(LoadDlg).front(), "0new.zvr");
    // A control that ignores the letter hands it up to the form: still one Refresh.
    QSignalSpy refreshed(LoadDlg->RefreshB, &QToolButton::clicked);
    QTest::keyClick(LoadDlg->LoadB, Qt::Key_R);
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(LoadDialog, AStartFolderThatIsGoneOpensTheNearestFolderThatIsThere)
{
    const struct {
        const char* name;
        QString start;
        QString opened;
    } cases[] = {
        {"a lost subfolder", DataFolder() + "gone/deeper/", DataFolder()},
        {"nothing of it is there", "/no such folder of the tests/x", DataFolder()},
        {"the data folder itself without its separator", DataFolder().chopped(1), DataFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDlg->StartFolder = c.start;
        LoadDlg->open();
        ASSERT_TRUE(WaitForTable(LoadDlg, 3));
        EXPECT_EQ(LoadDlg->Folder(), c.opened);
        LoadDlg->reject();
        EXPECT_EQ(LoadDlg->StartFolder, c.opened);
    }
    EXPECT_TRUE(answers->Requests().empty());
}

TEST_F(LoadDialog, TheFileChoiceIsASnapshotByMaskWithoutRegardToCase)
{
    WriteRun("UP.ZVR", RunWith("Oval", "Upper"));
    WriteRun(".zvr", RunWith("Oval", "Nameless"));
    WriteRun("old.TXT", "1 2 3 4 \r\n");
    WriteRun("notes.doc", "x");
    ASSERT_TRUE(QDir(DataFolder()).mkdir("folder.zvr"));
    const QString cwd = QDir::currentPath();

    GlobalDlg->Options->ObsoleteFileFormat = false;
    Open(5);
    EXPECT_EQ(LoadDlg->FileLB->Names(), (QStringList{".zvr", "a.zvr", "b.zvr", "c.zvr", "UP.ZVR"}));
    EXPECT_EQ(LoadDlg->FileLB->size(), QSize(0, 0));
    LoadDlg->reject();

    GlobalDlg->Options->ObsoleteFileFormat = true;
    Open(6);
    EXPECT_TRUE(LoadDlg->FileLB->Names().contains("old.TXT"));
    // The scan got absolute paths: the working folder was never the data folder.
    EXPECT_EQ(QDir::currentPath(), cwd);
    for (int r = 0; r < LoadDlg->RowCount; ++r)
        EXPECT_TRUE(LoadDlg->ItemAt(r)->FileName.startsWith(DataFolder()));
}

TEST_F(LoadDialog, TheDriveChoiceOpensARoot)
{
    Open();
    TDriveComboBox* drives = LoadDlg->DriveCB;
    ASSERT_GE(drives->count(), 1);
    EXPECT_EQ(drives->itemData(0).toString(), "/");
    EXPECT_GE(drives->findData(CleanFolder(QDir::homePath())), 0);
    for (int i = 0; i < drives->count(); ++i)
        EXPECT_FALSE(drives->itemData(i).toString().startsWith("/proc")) << drives->itemText(i).toStdString();
    emit drives->activated(0);
    EXPECT_EQ(LoadDlg->DirectoryLB->Directory(), "/");
    EXPECT_EQ(LoadDlg->Folder(), "/");
}

TEST_F(LoadDialog, AFewThousandRunsFillSortAndScroll)
{
    constexpr int kRuns = 2000;
    const QByteArray header = RunBytes::Zvr({}, {});
    for (int i = 0; i < kRuns; ++i) {
        QByteArray run = header;
        RunBytes::PutTexts(run, {.name = "", .track = "T", .driver = "D" + QByteArray::number(i % 37), .duration = double(i % 600)});
        ASSERT_TRUE(RunBytes::Write(DataFolder() + QString::asprintf("r%05d.zvr", i), run));
    }
    LoadDlg->StartFolder = DataFolder();
    LoadDlg->open();
    // The bound only stops a scan that hangs: how fast it reads is the benches' business.
    ASSERT_TRUE(WaitForTable(LoadDlg, kRuns + 3, 240000))
        << LoadDlg->RowCount << " rows, " << LoadDlg->FileLB->Names().size() << " files";
    EXPECT_EQ(LoadDlg->EntryCountL->text(), QString::number(kRuns + 3));

    QTest::mouseClick(LoadDlg->DurationL, Qt::LeftButton);
    ASSERT_EQ(GlobalDlg->Options->LoadSaveSort, 7);
    QString previous;
    for (int r = 0; r < LoadDlg->RowCount; ++r) {
        const QString text = RunTable::CellText(*LoadDlg->ItemAt(r), 6);
        if (r > 0 && QString::compare(previous, text) < 0)
            FAIL() << "row " << r << " out of order";
        previous = text;
    }
    Key(Qt::Key_End);
    EXPECT_EQ(LoadDlg->SelRow, kRuns + 2);
    QScrollBar* bar = LoadDlg->ScrollBox->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    Key(Qt::Key_PageUp);
    EXPECT_EQ(LoadDlg->SelRow, kRuns + 2 - LoadDlg->PageRows);
    EXPECT_EQ(bar->value(), bar->maximum()) << "still in view";
    Key(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
