// The file-list scan of the data module against run files in temporary folders, with a stand-in
// window that serves its messages.
#include "runs/GlobalDlg.h"

#include "framework/ui/MessageBox.h"
#include "support/scan_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <climits>
#include <functional>
#include <numeric>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace ScanFixture;

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr int kDeadlineMs = 20000;

// Serves the event loop as a window would, without QTest::qWaitFor's sleeps between rounds.
bool Serve(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(kDeadlineMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Stands for a dialog: handles the three messages and checks what it may rely on in each.
class ScanWindow : public QObject {
    Q_OBJECT
public:
    std::vector<int> Started, Items, Ended;
    std::vector<QString> ItemNames; // bare name of the newest item at each WMScanItem
    std::function<void(int)> OnItem;
    bool InsideStop = false;
    bool EndedInsideStop = false;

public slots:
    void WMScanStart(int count) { Started.push_back(count); }
    void WMScanItem(int read)
    {
        Items.push_back(read);
        TFileListThread* scan = GlobalDlg->FileScan.get();
        // The worker waits for us: nothing was appended since this message was sent.
        EXPECT_EQ(scan->Count(), read);
        TKalvoFileInfo* newest = scan->Item(read - 1);
        ItemNames.push_back(newest ? QFileInfo(newest->FileName).fileName() : QString());
        if (OnItem)
            OnItem(read);
    }
    void WMScanEnd(int left)
    {
        Ended.push_back(left);
        EndedInsideStop = InsideStop;
    }
};

QString BareName(const TKalvoFileInfo* info)
{
    return QFileInfo(info->FileName).fileName();
}

class FileScan : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runs.isValid()); }

    QString Run(const QString& name, const RunText& text)
    {
        const QString path = runs.path() + '/' + name;
        EXPECT_TRUE(WriteFile(path, RunFileBytes(text, 4)));
        return name;
    }

    bool WaitForEnd(const ScanWindow& w)
    {
        return Serve([&] { return !w.Ended.empty(); });
    }

    std::vector<QString> Order()
    {
        std::vector<QString> names;
        for (int i = 0; TKalvoFileInfo* info = dm.FileScan->Item(i); ++i)
            names.push_back(BareName(info));
        return names;
    }

    ProgramFolder program;
    Msg::ScopedAnswerer answers;
    TGlobalDlg dm;
    QTemporaryDir runs;
};

} // namespace

TEST_F(FileScan, EmptyListSendsStartAndEndOnly)
{
    ScanWindow w;
    dm.StartFileScan(&w, runs.path(), {});
    ASSERT_TRUE(WaitForEnd(w));
    EXPECT_EQ(w.Started, std::vector<int>{0});
    EXPECT_TRUE(w.Items.empty());
    EXPECT_EQ(w.Ended, std::vector<int>{0});
    EXPECT_EQ(dm.FileScan->Item(0), nullptr);
}

TEST_F(FileScan, EveryFileGivesAnItemInReadingOrder)
{
    const QStringList names{Run("b.zvr", {"Oval", "Bert", "Buggy"}), Run("a.zvr", {"Ring", "Anna", "Truck"}),
                            "missing.zvr", "notes.zvr", "other.dat"};
    ASSERT_TRUE(WriteFile(runs.path() + "/notes.zvr", "short"));
    ASSERT_TRUE(WriteFile(runs.path() + "/other.dat", RunFileBytes({"X", "Y", "Z"})));

    ScanWindow w;
    dm.StartFileScan(&w, runs.path(), names);
    ASSERT_TRUE(WaitForEnd(w));
    EXPECT_EQ(w.Started, std::vector<int>{5});
    EXPECT_EQ(w.Items, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(w.Ended, std::vector<int>{0});
    EXPECT_EQ(w.ItemNames, (std::vector<QString>{"b.zvr", "a.zvr", "missing.zvr", "notes.zvr", "other.dat"}));

    TFileListThread& scan = *dm.FileScan;
    EXPECT_EQ(scan.Item(0)->Driver, "Bert");
    EXPECT_TRUE(scan.Item(1)->Valid);
    EXPECT_EQ(scan.Item(1)->Car, "Truck");
    EXPECT_EQ(scan.Item(0)->FileName, QDir(runs.path()).absoluteFilePath("b.zvr"));
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(scan.Item(i)->Valid) << i;
        EXPECT_EQ(scan.Item(i)->Driver, "");
        EXPECT_EQ(scan.Item(i)->DateString(), "");
    }
    EXPECT_EQ(scan.Item(-1), nullptr);
    EXPECT_EQ(scan.Item(5), nullptr);
    EXPECT_EQ(dm.FileListIndexOf(scan.Item(3)), 3);
    TKalvoFileInfo stranger;
    EXPECT_EQ(dm.FileListIndexOf(&stranger), -1);
}

TEST_F(FileScan, TextRunsAreListedByTheirFirstLine)
{
    // Fields 1 to 10 between eleven section signs: ignored, name, date, duration, track, driver...
    QByteArray info;
    for (const char* field : {"", "Name", "", "75", "Oval", "Bert", "", "", "", ""})
        info += QByteArray("\xA7") + field;
    info += "\xA7";
    ASSERT_TRUE(WriteFile(runs.path() + "/info.TXT", info + "\r\n1 2 3 4 \r\n"));
    ASSERT_TRUE(WriteFile(runs.path() + "/data.txt", "1 2 3 4 \r\n" + info + "\r\n"));

    ScanWindow w;
    dm.StartFileScan(&w, runs.path(), {"info.TXT", "data.txt"});
    ASSERT_TRUE(WaitForEnd(w));
    EXPECT_EQ(w.Items, (std::vector<int>{1, 2}));
    const TKalvoFileInfo* first = dm.FileScan->Item(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Valid);
    EXPECT_EQ(first->Track, "Oval");
    EXPECT_EQ(first->Driver, "Bert");
    EXPECT_EQ(first->Duration, 75.0);
    EXPECT_FALSE(dm.FileScan->Item(1)->Valid); // its first line is a data line
    EXPECT_EQ(dm.FileScan->Item(1)->Driver, "");
}

#ifdef Q_OS_UNIX
TEST_F(FileScan, APipeNamedLikeARunIsNotOpened)
{
    const QByteArray pipe = QFile::encodeName(runs.path() + "/pipe.zvr");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ScanWindow w;
    dm.StartFileScan(&w, runs.path(), {"pipe.zvr", Run("a.zvr", {"T", "D"})});
    ASSERT_TRUE(WaitForEnd(w));
    EXPECT_FALSE(dm.FileScan->Item(0)->Valid);
    EXPECT_TRUE(dm.FileScan->Item(1)->Valid);
}
#endif

TEST_F(FileScan, NamesAreResolvedWhenTheScanStartsNotInTheCurrentFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(WriteFile(elsewhere.path() + "/a.zvr", RunFileBytes({"T", "Wrong"})));
    Run("a.zvr", {"T", "Right"});
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    ScanWindow w;
    QStringList names{"a.zvr"};
    dm.StartFileScan(&w, runs.path(), names);
    names.clear(); // the dialog's list changes under the scan
    const bool ended = WaitForEnd(w);
    QDir::setCurrent(saved);
    ASSERT_TRUE(ended);
    ASSERT_EQ(w.Items, std::vector<int>{1});
    EXPECT_EQ(dm.FileScan->Item(0)->Driver, "Right");
}

TEST_F(FileScan, SortOrders)
{
    ScopedFormats formats(DayFirstFormats());
    // 1 Track, 2 Driver, 3 Car, 6 date and time text (day first), 7 duration text.
    const double jan2 = 38719.5;  // 02.01.2006 12:00
    const double feb1 = 38749.25; // 01.02.2006 06:00
    const QStringList names{
        Run("r1.zvr", {"Oval", "Bert", "C", "", "", jan2, 65}),    // 01:05
        Run("r2.zvr", {"Ring", "Anna", "A", "", "", feb1, 6000}),  // 100:00
        Run("r3.zvr", {"Hill", "Bert", "B", "", "", feb1, 1200}),  // 20:00
        "r0.zvr", // missing: empty texts
    };
    ScanWindow w;
    dm.StartFileScan(&w, runs.path(), names);
    ASSERT_TRUE(WaitForEnd(w));

    struct Case {
        int key;
        std::vector<QString> order;
    };
    const Case cases[] = {
        {2, {"r3.zvr", "r1.zvr", "r2.zvr", "r0.zvr"}},   // driver Z to A, ties by name descending
        {-2, {"r0.zvr", "r2.zvr", "r1.zvr", "r3.zvr"}},  // A to Z, ties ascending
        {-1, {"r0.zvr", "r3.zvr", "r1.zvr", "r2.zvr"}},
        {-3, {"r0.zvr", "r2.zvr", "r3.zvr", "r1.zvr"}},
        {-6, {"r0.zvr", "r2.zvr", "r3.zvr", "r1.zvr"}},  // "01.02.2006 06:00:00" before "02.01.2006 12:00:00"
        {-7, {"r0.zvr", "r1.zvr", "r2.zvr", "r3.zvr"}},  // "01:05", "100:00", "20:00": by text
        {0, {"r0.zvr", "r1.zvr", "r2.zvr", "r3.zvr"}},
        {9, {"r3.zvr", "r2.zvr", "r1.zvr", "r0.zvr"}},
        {8, {"r3.zvr", "r2.zvr", "r1.zvr", "r0.zvr"}},
        {-9, {"r0.zvr", "r1.zvr", "r2.zvr", "r3.zvr"}},
        {INT_MIN, {"r0.zvr", "r1.zvr", "r2.zvr", "r3.zvr"}},
        {INT_MAX, {"r3.zvr", "r2.zvr", "r1.zvr", "r0.zvr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        dm.Options->LoadSaveSort = c.key;
        dm.SortFileList();
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(FileScan, ItemsScannedAfterASortStandAtTheEnd)
{
    QStringList names;
    for (const char* n : {"d.zvr", "b.zvr", "c.zvr", "a.zvr", "f.zvr", "e.zvr"})
        names << Run(n, {"T", "D"});
    ScanWindow w;
    dm.Options->LoadSaveSort = -8;
    w.OnItem = [&](int read) {
        if (read == 3)
            dm.SortFileList();
    };
    dm.StartFileScan(&w, runs.path(), names);
    ASSERT_TRUE(WaitForEnd(w));
    EXPECT_EQ(w.ItemNames, (std::vector<QString>{"d.zvr", "b.zvr", "c.zvr", "a.zvr", "f.zvr", "e.zvr"}));
    EXPECT_EQ(Order(), (std::vector<QString>{"b.zvr", "c.zvr", "d.zvr", "a.zvr", "f.zvr", "e.zvr"}));
}

TEST_F(FileScan, StopInTheMiddleReportsTheFilesLeftWithoutDeadlock)
{
    constexpr int kFiles = 100;
    QStringList names;
    for (int i = 0; i < kFiles; ++i)
        names << Run(QString::asprintf("run%03d.zvr", i), {"T", "D"});

    enum class From { InsideItemHandler, AfterItemHandler };
    for (From from : {From::InsideItemHandler, From::AfterItemHandler}) {
        SCOPED_TRACE(from == From::InsideItemHandler ? "inside" : "after");
        ScanWindow w;
        int readWhenStopped = 0;
        const auto stop = [&] {
            readWhenStopped = int(w.Items.size());
            w.InsideStop = true;
            dm.StopFileScan();
            w.InsideStop = false;
        };
        w.OnItem = [&](int read) {
            if (read != 40)
                return;
            if (from == From::InsideItemHandler)
                stop();
            else // runs before the next message, while the worker reads or waits for us
                QMetaObject::invokeMethod(&w, stop, Qt::QueuedConnection);
        };
        dm.StartFileScan(&w, runs.path(), names);
        ASSERT_TRUE(Serve([&] { return !dm.FileScan; }));
        EXPECT_FALSE(dm.FileScan);
        EXPECT_EQ(readWhenStopped, 40);
        // The file being read when the stop came is finished and reported, then no other.
        // Inside the handler the worker waits for it, so no 41st file was begun: 60 are left.
        // A stop after the handler may meet the 41st file being read: then 59 are left.
        const std::vector<int> reported = w.Items;
        std::vector<int> forty(40);
        std::iota(forty.begin(), forty.end(), 1);
        std::vector<int> fortyOne(forty);
        fortyOne.push_back(41);
        if (from == From::InsideItemHandler) {
            EXPECT_EQ(reported, forty);
            EXPECT_EQ(w.Ended, std::vector<int> {60});
        } else if (reported == forty) {
            EXPECT_EQ(w.Ended, std::vector<int> {60});
        } else {
            EXPECT_EQ(reported, fortyOne);
            EXPECT_EQ(w.Ended, std::vector<int> {59});
        }
        EXPECT_TRUE(w.EndedInsideStop);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FileScan, ModuleEndsWhileTheWorkerWaitsForTheWindow)
{
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << Run(QString::asprintf("run%d.zvr", i), {"T", "D"});
    auto module = std::make_unique<TGlobalDlg>();
    ScanWindow w;
    module->StartFileScan(&w, runs.path(), names);
    // No event loop runs: the worker is stuck in its first message until released.
    module.reset();
    EXPECT_TRUE(w.Items.empty());
}

TEST_F(FileScan, WithoutAWindowTheScanRunsSilently)
{
    const QStringList names{Run("a.zvr", {"T", "D"}), Run("b.zvr", {"T", "E"})};
    dm.StartFileScan(nullptr, runs.path(), names);
    ASSERT_TRUE(Serve([&] { return dm.FileScan->isFinished(); }));
    EXPECT_EQ(dm.FileScan->Count(), 2);
    TFileListThread idle(true);
    EXPECT_FALSE(idle.FileList());
}

#include "filelist_test.moc"
