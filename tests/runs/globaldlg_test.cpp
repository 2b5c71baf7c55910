#include "runs/GlobalDlg.h"

#include "framework/ui/MessageBox.h"
#include "support/marker_contents.h"
#include "support/scan_fixture.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace ScanFixture;

namespace {

// The sorted list holds the same markers as the other, ordered by position.
void ExpectListsAgree(const TGlobalDlg& dm)
{
    auto inserted = Contents(*dm.Markers);
    auto sorted = Contents(*dm.SortedMarkers);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(std::get<0>(sorted[i - 1]), std::get<0>(sorted[i]));
    std::sort(inserted.begin(), inserted.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(inserted, sorted);
}

struct Segment {
    int count;
    int throttle;
    int voltage = 0;
    int current = 0;
};

// Rows of the given segments, one after the other; ImpVec sized to match and filled with -1
// so untouched elements show.
void LoadRun(TGlobalDlg& dm, const std::vector<Segment>& segments)
{
    int n = 0;
    for (const Segment& s : segments)
        n += s.count;
    dm.DataMatrix.Resize(4, n);
    dm.ImpVec.Resize(n);
    dm.ImpVec.Fill(-1);
    int row = 1;
    for (const Segment& s : segments) {
        for (int k = 0; k < s.count; ++k, ++row) {
            dm.DataMatrix(2, row) = s.voltage;
            dm.DataMatrix(3, row) = s.current;
            dm.DataMatrix(4, row) = s.throttle;
        }
    }
}

class DataModule : public ::testing::Test {
protected:
    ProgramFolder folder;
    Msg::ScopedAnswerer answers;
};

} // namespace

TEST_F(DataModule, ConstructionCreatesTheDataFolderSettingsAndContainers)
{
    {
        TGlobalDlg dm;
        EXPECT_EQ(GlobalDlg, &dm);
        EXPECT_TRUE(dm.DataFolderOK);
        EXPECT_TRUE(QFileInfo(folder.File("Data")).isDir());
        EXPECT_EQ(TGlobalDlg::DataFolder(), folder.File("Data/"));
        EXPECT_TRUE(QFileInfo::exists(folder.File("Kalvo.ini")));
        EXPECT_TRUE(answers.Requests().empty());
        EXPECT_EQ(dm.DataMatrix.NrOfColumns(), 4);
        EXPECT_EQ(dm.DataMatrix.NrOfRows(), 1);
        EXPECT_EQ(dm.PowerVec.NrOfElem(), 1);
        EXPECT_EQ(dm.ImpVec.NrOfElem(), 1);
        EXPECT_EQ(dm.CurrentVec.NrOfElem(), 40);
        EXPECT_EQ(dm.ThrottleVec.NrOfElem(), 20);
        EXPECT_EQ(dm.BreakVec.NrOfElem(), 20);
        EXPECT_EQ(dm.Markers->Count(), 0);
        EXPECT_EQ(dm.SortedMarkers->Count(), 0);
        EXPECT_FALSE(dm.FileScan);
        EXPECT_EQ(QColor(dm.RowColors[1]), QColor(0xFF, 0xFB, 0xF0));
    }
    EXPECT_EQ(GlobalDlg, nullptr);
}

// The module only says that the folder is missing; the main window words it (startup test).
TEST_F(DataModule, UnwritableProgramFolderClearsTheDataFolderFlagAndGoesOnWithDefaults)
{
    const QString programFolder = folder.MakeUnwritable();
    TGlobalDlg dm;
    EXPECT_FALSE(dm.DataFolderOK);
    EXPECT_TRUE(answers.Requests().empty());
    EXPECT_EQ(dm.Options->SerNr, 1);
    EXPECT_EQ(dm.Options->LoadSaveSort, 8);

    // Later saves fail: one signal for the window, no box from here, the counter goes on.
    QSignalSpy failed(&dm, &TGlobalDlg::OptionsSaveFailed);
    EXPECT_EQ(dm.NextExportName(), "Data000001.txt");
    EXPECT_EQ(dm.NextExportName(), "Data000002.txt");
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), programFolder + "Kalvo.ini");
    EXPECT_TRUE(answers.Requests().empty());
}

TEST_F(DataModule, ExportNamesCountOnAndReachTheIni)
{
    struct Case {
        int serNr;
        const char* name;
    };
    const Case cases[] = {{41, "Data000041.txt"}, {0, "Data000000.txt"}, {1234567, "Data1234567.txt"}, {-5, "Data-00005.txt"}};
    TGlobalDlg dm;
    for (const Case& c : cases) {
        dm.Options->SerNr = c.serNr;
        EXPECT_EQ(dm.NextExportName(), c.name);
        EXPECT_EQ(dm.Options->SerNr, c.serNr + 1);
        EXPECT_TRUE(ReadFile(folder.File("Kalvo.ini")).contains("SerNr=" + QByteArray::number(c.serNr + 1) + "\r\n"));
    }
}

TEST_F(DataModule, MarkersOfEqualPositionKeepTheOrderAdded)
{
    TGlobalDlg dm;
    EXPECT_EQ(dm.AddMarker(50, "B", 0), 0);
    EXPECT_EQ(dm.AddMarker(10, "A", 0), 0);
    EXPECT_EQ(dm.AddMarker(50, "C", 1), 2);
    EXPECT_EQ(dm.AddMarker(70, "D", 0), 3);
    EXPECT_EQ(Contents(*dm.SortedMarkers),
              (std::vector<MarkerTuple>{{10, "A", 0}, {50, "B", 0}, {50, "C", 1}, {70, "D", 0}}));
    EXPECT_EQ(Contents(*dm.Markers),
              (std::vector<MarkerTuple>{{50, "B", 0}, {10, "A", 0}, {50, "C", 1}, {70, "D", 0}}));
    EXPECT_EQ(dm.MarkerIndex("c"), 2);
    EXPECT_EQ(dm.MarkerIndex("E"), -1);
    dm.SetMarkerFileName("/runs/a.zvr");
    EXPECT_EQ(dm.Markers->FileName, "/runs/a.zvr");
    EXPECT_EQ(dm.SortedMarkers->FileName, "");
}

TEST_F(DataModule, AutomaticNamesReachBothLists)
{
    TGlobalDlg dm;
    dm.AddMarker(30, "M 2", 0);
    QString name;
    EXPECT_EQ(dm.AddMarkerAuto(20, name, 1), 0);
    EXPECT_EQ(name, "M 3"); // the count plus one is free
    QString taken = "M 2";
    dm.AddMarkerAuto(40, taken, 0);
    EXPECT_EQ(taken, "M 2");
    EXPECT_EQ(dm.SortedMarkers->Items(0)->Name, "M 3");
    ExpectListsAgree(dm);
}

TEST_F(DataModule, DeleteMarkerWithRepeatedNamesKeepsTheListsEqual)
{
    struct Case {
        const char* what;
        std::vector<MarkerTuple> add;
        const char* remove;
        std::vector<MarkerTuple> left; // in the order added
    };
    const Case cases[] = {
        {"first added lies last by position",
         {{100, "Lap", 0}, {50, "lap", 0}, {10, "LAP", 0}},
         "lap",
         {{50, "lap", 0}, {10, "LAP", 0}}},
        {"same name and position, other kind",
         {{20, "X", 1}, {20, "X", 0}},
         "x",
         {{20, "X", 0}}},
        {"unknown name changes nothing",
         {{5, "A", 0}},
         "B",
         {{5, "A", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobalDlg dm;
        for (const auto& [position, name, kind] : c.add)
            dm.AddMarker(position, name, kind);
        dm.DeleteMarker(c.remove);
        EXPECT_EQ(Contents(*dm.Markers), c.left);
        ExpectListsAgree(dm);
    }
}

TEST_F(DataModule, ClearHistogramsByMask)
{
    TGlobalDlg dm;
    dm.CurrentVec.Fill(3);
    dm.ThrottleVec.Fill(4);
    dm.BreakVec.Fill(5);
    dm.ClearHistograms(6);
    EXPECT_EQ(dm.CurrentVec.Sum(1, 40), 120.0);
    EXPECT_EQ(dm.ThrottleVec.Sum(1, 20), 0.0);
    EXPECT_EQ(dm.BreakVec.Sum(1, 20), 0.0);
    dm.ClearHistograms(1);
    EXPECT_EQ(dm.CurrentVec.Sum(1, 40), 0.0);
}

TEST(DataModuleStatic, IsLastImportComparesTheBareName)
{
    EXPECT_TRUE(TGlobalDlg::IsLastImport("Last Import.zvr"));
    EXPECT_TRUE(TGlobalDlg::IsLastImport("LAST IMPORT.TXT"));
    EXPECT_FALSE(TGlobalDlg::IsLastImport("/data/Last Import.zvr"));
    EXPECT_FALSE(TGlobalDlg::IsLastImport("Last Import.dev"));
}

TEST_F(DataModule, CapacityOverRows)
{
    TGlobalDlg dm;
    dm.DataMatrix.Resize(4, 3601);
    for (int r = 1; r <= 3601; ++r)
        dm.DataMatrix(3, r) = r <= 1800 ? 10 : 30;
    EXPECT_EQ(dm.Capacity(7, 7, false, 5.0), 0.0L);
    EXPECT_NEAR(double(dm.Capacity(1, 3601, false, 1.0)), 16.384, 1e-12);
    // Mean of the Current column over 1..3601: (1800 x 10 + 1801 x 30) / 3601.
    const double mean = (1800.0 * 10 + 1801.0 * 30) / 3601;
    EXPECT_NEAR(double(dm.Capacity(1, 3601, true, 0.0)), 16.384 * mean, 1e-9);
}

TEST_F(DataModule, ImpedanceNeedsAFullPairOfPhases)
{
    // Full throttle at 70 V-units and 20 A-units, idle at 80: |70 - 80| / 20 x 10 = 5.
    const Segment full21{21, 100, 70, 20}, full20{20, 100, 70, 20}, part{5, 50, 60, 5}, idle21{21, 0, 80, 0},
        idle20{20, 0, 80, 0}, tail{3, 50, 60, 5}, trailing{3, 0, 80, 0}, idle5{5, 0, 80, 0}, part1{1, 50, 60, 5},
        full1{1, 100, 70, 20}, other21{21, 100, 60, 10};
    struct Case {
        const char* what;
        std::vector<Segment> run;
        int from; // first row holding the estimate; 0 when no pair forms
        double estimate = 5.0;
    };
    const Case cases[] = {
        {"complete pair", {full21, part, idle21, tail, trailing}, 21 + 5 + 21},
        {"idle phase one short", {full21, part, idle20, tail, trailing}, 0},
        {"full phase one short", {full20, part, idle21, tail, trailing}, 0},
        // A part-throttle sample in the idle wait waits for idle again; the full phase stands.
        {"idle wait broken by part throttle", {full21, part, idle5, part1, idle21, tail, trailing},
         21 + 5 + 5 + 1 + 21},
        // Full throttle in the idle wait goes back through waiting for idle to a new full phase,
        // here of one sample only.
        {"idle wait broken by full throttle", {full21, part, idle5, full1, idle21, tail, trailing}, 0},
        // Full throttle while waiting for idle starts the full phase anew: |60 - 80| / 10 x 10.
        {"second full phase counts", {full21, part, other21, part, idle21, tail, trailing},
         21 + 5 + 21 + 5 + 21, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobalDlg dm;
        LoadRun(dm, c.run);
        dm.ComputeImpedance();
        const int n = dm.DataMatrix.NrOfRows();
        const int last = n - trailing.count; // trailing throttle <= 5 is left out without markers
        for (int r = 1; r <= n; ++r) {
            const double expected = r > last ? -1.0 : (c.from && r >= c.from ? c.estimate : 0.0);
            ASSERT_DOUBLE_EQ(dm.ImpVec[r], expected) << "row " << r;
        }
    }
}

TEST_F(DataModule, ImpedanceKeepsTheEstimateWhenTheFullCurrentIsZero)
{
    TGlobalDlg dm;
    LoadRun(dm, {{21, 100, 70, 20}, {21, 0, 80, 0}, {2, 50}, {21, 100, 50, 0}, {21, 0, 90, 0}, {2, 50}});
    dm.ComputeImpedance();
    EXPECT_DOUBLE_EQ(dm.ImpVec[42], 5.0);
    EXPECT_DOUBLE_EQ(dm.ImpVec[dm.DataMatrix.NrOfRows()], 5.0);
}

TEST_F(DataModule, ImpedanceRangeFromMarkersStaysInsideTheRun)
{
    const std::vector<Segment> run{{21, 100, 70, 20}, {21, 0, 80, 0}, {3, 0, 80, 0}};
    const int n = 45;
    struct Case {
        const char* what;
        std::vector<int> positions;
        int first, last; // rows written; the rest keeps -1
    };
    const Case cases[] = {
        {"one marker: to the last row, untrimmed", {3}, 3, n},
        {"two markers", {2, 40}, 2, 40},
        {"positions beyond both ends", {-7, 100000}, 1, n},
        {"both beyond the end", {5000, 9000}, n, n},
        {"zero and negative", {0, -3}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobalDlg dm;
        LoadRun(dm, run);
        ASSERT_EQ(dm.DataMatrix.NrOfRows(), n);
        for (int p : c.positions)
            dm.AddMarker(p, QString::number(p), 0);
        dm.ComputeImpedance();
        for (int r = 1; r <= n; ++r)
            ASSERT_EQ(dm.ImpVec[r] != -1.0, r >= c.first && r <= c.last) << "row " << r;
    }
}

TEST_F(DataModule, ImpedanceOfASingleSampleOrAShortVectorTouchesNothingOutside)
{
    TGlobalDlg dm;
    dm.ImpVec.Fill(-1);
    dm.ComputeImpedance();
    EXPECT_EQ(dm.ImpVec[1], -1.0);

    // A vector shorter than the matrix (not sized yet) is written only where it has room.
    LoadRun(dm, {{21, 100, 70, 20}, {25, 0, 80, 0}, {2, 50}});
    dm.ImpVec.Resize(3);
    dm.ComputeImpedance();
    EXPECT_EQ(dm.ImpVec.NrOfElem(), 3);
}
