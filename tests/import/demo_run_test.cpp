// The emulator's demo run, as an import hands it to the viewer, through the viewer's lap
// detection and lap table with the default analysis settings.
#include "emulator/ControllerModel.h"
#include "framework/Formats.h"
#include "runs/KalvoOptions.h"
#include "tests/import/support/ViewerFolder.h"
#include "tests/support/RunBytes.h"
#include "viewer/core/LapDetect.h"
#include "viewer/core/LapTable.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The laps the viewer finds in a synthetic run of so many blocks, and their table.
struct AnalyzedRun {
    ScopedFormatSettings formats{TFormatSettings{}};
    ViewerFolder folder;
    TGlobalDlg& g = *folder.Global;
    LapTable::TResult table;
    std::vector<int> laps; // lap lengths in samples

    // Fills the data module with the samples an import gives (the first record skipped),
    // detects the laps and builds their table.
    explicit AnalyzedRun(int blocks)
    {
        Emu::ControllerModel controller;
        controller.UseSyntheticRun(blocks);
        const Emu::LoggerMemory& memory = controller.Logger();
        const float scale = Emu::ScaleOf(memory.Values().ScaleDivisor);
        std::vector<SampleRecord> samples;
        for (int b = 0; b < memory.BlockCount(); ++b)
            for (int k = 0; k < Emu::RecordsPerBlock; ++k)
                if (b + k > 0)
                    samples.push_back(Emu::ConvertRecord(Emu::UnpackRecord(memory.Block(b) + k * Emu::RecordSize),
                                                         scale, memory.Values().ZeroOffset));
        const int n = int(samples.size());
        g.DataMatrix.Resize(4, n);
        for (int s = 1; s <= n; ++s) {
            const SampleRecord& r = samples[size_t(s - 1)];
            g.DataMatrix(1, s) = r.Temperature;
            g.DataMatrix(2, s) = r.Voltage;
            g.DataMatrix(3, s) = r.Current;
            g.DataMatrix(4, s) = r.Throttle;
        }
        const LapDetect::TColumn throttle{g.DataMatrix.Data() + 3, n, std::ptrdiff_t(g.DataMatrix.NrOfColumns())};
        LapDetect::TSettings settings;
        settings.Sensibility = g.Options->Sensibility;
        settings.MinLapTime = g.Options->MinLapTime;
        const std::vector<int> markers = LapDetect::Detect(throttle, {}, settings).Positions;
        for (size_t k = 1; k < markers.size(); ++k)
            laps.push_back(markers[k] - markers[k - 1]);
        table = LapTable::Build(g.DataMatrix, markers, [this](int first, int last, bool computeMean, double mean) {
            return g.Capacity(first, last, computeMean, mean);
        });
    }

    // Rows in the column's colour.
    std::vector<int> RowsIn(LapTable::Column column, uint32_t colour) const
    {
        std::vector<int> rows;
        for (int r = 0; r < table.Count; ++r)
            if (LapTable::CellColour(table, column, r) == colour)
                rows.push_back(r);
        return rows;
    }
    int Median() const
    {
        std::vector<int> sorted = laps;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
};

// The run the emulator serves by default, a few minutes long.
struct DemoRun : ::testing::Test, AnalyzedRun {
    DemoRun() : AnalyzedRun(Emu::ControllerModel::DefaultSyntheticBlocks) {}
};

TEST_F(DemoRun, LapsDifferAndOneIsClearlyTheSlowest)
{
    ASSERT_GE(laps.size(), 6u) << "a race of several laps";
    ASSERT_EQ(table.Count, int(laps.size()));
    std::vector<int> sorted = laps;
    std::sort(sorted.begin(), sorted.end());
    const int median = Median();
    EXPECT_GE(sorted.back(), median + median / 5) << "the slowest lap is a fifth longer than the usual one";
    EXPECT_LT(sorted[sorted.size() - 2], median + median / 10) << "only one lap is that slow";
    EXPECT_GE(sorted[sorted.size() - 2] - sorted.front(), 30) << "the other laps differ too (half a second)";
    QStringList times = table.Texts[LapTable::Time];
    times.removeDuplicates();
    EXPECT_GE(times.size(), int(laps.size()) / 2) << "lap times shown differ";
}

TEST_F(DemoRun, TheLapTableColoursOneBestAndOneWorstLap)
{
    const int slowest = int(std::max_element(laps.begin(), laps.end()) - laps.begin());
    const int fastest = int(std::min_element(laps.begin(), laps.end()) - laps.begin());
    EXPECT_EQ(RowsIn(LapTable::Time, LapTable::Red), std::vector<int>{slowest});
    EXPECT_EQ(RowsIn(LapTable::Time, LapTable::Green), std::vector<int>{fastest});
    // The capacity drawn varies from lap to lap: one least and one most, in different laps.
    const std::vector<int> least = RowsIn(LapTable::Cap, LapTable::Green);
    const std::vector<int> most = RowsIn(LapTable::Cap, LapTable::Red);
    ASSERT_EQ(least.size(), 1u);
    ASSERT_EQ(most.size(), 1u);
    EXPECT_NE(least, most);
    QStringList capacities = table.Texts[LapTable::Cap];
    capacities.removeDuplicates();
    EXPECT_GE(capacities.size(), int(laps.size()) / 2);
}

TEST(DemoRunFullMemory, EveryLapIsFoundAndTheSlowOnesStandOut)
{
    // A full memory holds about ninety laps with a spin now and then: no two laps run into one
    // (the detection's shortest lap comes from the spread of them all).
    const AnalyzedRun run(Emu::DefaultCapacityBlocks);
    ASSERT_GE(run.laps.size(), 80u);
    const int median = run.Median();
    int slow = 0;
    for (size_t k = 0; k < run.laps.size(); ++k) {
        EXPECT_LT(run.laps[k], median + median / 2) << "lap " << k + 1 << " holds two laps";
        slow += run.laps[k] >= median + median / 5;
    }
    EXPECT_GE(slow, 5);
    EXPECT_LE(slow, int(run.laps.size()) / 6);
}

} // namespace
