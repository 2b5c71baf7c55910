// The histogram arithmetic (bins, counting over a section, shares, tick texts, axis drags)
// against tables of samples and mouse positions.
#include "framework/Formats.h"
#include "viewer/core/Histogram.h"

#include <gtest/gtest.h>
#include <numeric>

#include "tests/support/RunBytes.h"
#include <vector>

namespace {

using namespace Histogram;

struct Row {
    int current, throttle;
};

TIntMatrix Samples(const std::vector<Row>& rows)
{
    TIntMatrix m(4, int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        m(CurrentColumn, i + 1) = rows[std::size_t(i)].current;
        m(ThrottleColumn, i + 1) = rows[std::size_t(i)].throttle;
    }
    return m;
}

struct Vectors {
    TIntVector current{40}, throttle{20}, brake{20};
    void CountAll(const TIntMatrix& m) { Count(m, 1, m.NrOfRows(), current, throttle, brake); }
};

// The bins every bin of a vector holds, as {bin, count} pairs.
std::vector<std::pair<int, int>> Filled(const TIntVector& v)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= v.NrOfElem(); ++i)
        if (v[i])
            out.push_back({i, v[i]});
    return out;
}
using Bins = std::vector<std::pair<int, int>>;

TEST(HistogramBins, OneSampleLandsWhereTheRulesPutIt)
{
    struct Case {
        const char* name;
        Row sample;
        Bins current, throttle, brake;
    };
    const Case cases[] = {
        {"200 A in the last bin", {200, 50}, {{40, 1}}, {{11, 1}}, {}},
        {"195 A in the last bin", {195, 50}, {{40, 1}}, {{11, 1}}, {}},
        {"1000 A in the last bin", {1000, 50}, {{40, 1}}, {{11, 1}}, {}},
        {"4 A in bin 1", {4, 50}, {{1, 1}}, {{11, 1}}, {}},
        {"5 A in bin 2", {5, 50}, {{2, 1}}, {{11, 1}}, {}},
        {"1 A in bin 1", {1, 50}, {{1, 1}}, {{11, 1}}, {}},
        {"0 A not counted", {0, 50}, {}, {{11, 1}}, {}},
        {"negative current not counted", {-7, 50}, {}, {{11, 1}}, {}},
        {"throttle 0 in throttle bin 1", {10, 0}, {{3, 1}}, {{1, 1}}, {}},
        {"throttle -3 in throttle and brake bin 1", {10, -3}, {{3, 1}}, {{1, 1}}, {{1, 1}}},
        {"throttle -4 in throttle and brake bin 1", {10, -4}, {{3, 1}}, {{1, 1}}, {{1, 1}}},
        {"throttle -5 only in brake bin 2", {10, -5}, {{3, 1}}, {}, {{2, 1}}},
        {"throttle 100 in throttle bin 20", {10, 100}, {{3, 1}}, {{20, 1}}, {}},
        {"throttle 95 in throttle bin 20", {10, 95}, {{3, 1}}, {{20, 1}}, {}},
        {"throttle 94 in throttle bin 19", {10, 94}, {{3, 1}}, {{19, 1}}, {}},
        {"throttle -95 in brake bin 20", {10, -95}, {{3, 1}}, {}, {{20, 1}}},
        {"throttle -200 in brake bin 20", {10, -200}, {{3, 1}}, {}, {{20, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vectors v;
        v.CountAll(Samples({c.sample}));
        EXPECT_EQ(Filled(v.current), c.current);
        EXPECT_EQ(Filled(v.throttle), c.throttle);
        EXPECT_EQ(Filled(v.brake), c.brake);
    }
}

TEST(HistogramCount, CountsTheSectionInclusiveAndClampsItToTheRun)
{
    // Current 5 x row number, throttle 0: row r lands in current bin r + 1.
    std::vector<Row> rows;
    for (int r = 1; r <= 10; ++r)
        rows.push_back({5 * r, 0});
    const TIntMatrix m = Samples(rows);
    struct Case {
        const char* name;
        int first, last;
        int counted, firstBin, lastBin;
    };
    const Case cases[] = {
        {"whole run", 1, 10, 10, 2, 11},
        {"inner section, both ends included", 3, 5, 3, 4, 6},
        {"one sample", 7, 7, 1, 8, 8},
        {"first > last counts nothing", 6, 5, 0, 0, 0},
        {"positions before and past the run", -40, 500, 10, 2, 11},
        {"section wholly past the run", 20, 30, 0, 0, 0},
        {"section wholly before the run", -9, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vectors v;
        v.current.Fill(99); // nothing may accumulate between countings
        Count(m, c.first, c.last, v.current, v.throttle, v.brake);
        const Bins filled = Filled(v.current);
        int total = 0;
        for (auto [bin, n] : filled)
            total += n;
        EXPECT_EQ(total, c.counted);
        EXPECT_EQ(Filled(v.throttle), (c.counted ? Bins{{1, c.counted}} : Bins{}));
        if (c.counted) {
            EXPECT_EQ(filled.front().first, c.firstBin);
            EXPECT_EQ(filled.back().first, c.lastBin);
        }
    }
}

TEST(HistogramCount, ReadsEachVectorsSizeFromTheVector)
{
    TIntVector current(4), throttle(2), brake(3);
    Count(Samples({{500, 100}, {3, -100}}), 1, 2, current, throttle, brake);
    EXPECT_EQ(Filled(current), (Bins{{1, 1}, {4, 1}}));
    EXPECT_EQ(Filled(throttle), (Bins{{2, 1}}));
    EXPECT_EQ(Filled(brake), (Bins{{3, 1}}));
}

TEST(HistogramShares, AddUpToAHundredAndStayZeroWithoutSamples)
{
    Vectors v;
    v.CountAll(Samples({{0, 10}, {-3, -50}, {0, -50}, {-1, 20}})); // no positive current
    const std::vector<double> current = Shares(v.current);
    ASSERT_EQ(current.size(), 40u);
    for (double s : current)
        EXPECT_EQ(s, 0.0);
    const std::vector<double> throttle = Shares(v.throttle);
    EXPECT_DOUBLE_EQ(std::accumulate(throttle.begin(), throttle.end(), 0.0), 100.0);
    EXPECT_DOUBLE_EQ(throttle[2], 50.0); // 10 %
    EXPECT_DOUBLE_EQ(throttle[4], 50.0); // 20 %
    const std::vector<double> brake = Shares(v.brake, -1.0);
    EXPECT_DOUBLE_EQ(brake[10], -100.0); // both at -50
    EXPECT_DOUBLE_EQ(std::accumulate(brake.begin(), brake.end(), 0.0), -100.0);
}

TEST(HistogramTicks, BrakeTicksReadAsPositivePercent)
{
    ScopedFormatSettings formats(TFormatSettings{});
    struct Case {
        const char* name;
        double value;
        int sign;
        const char* text;
    };
    const Case cases[] = {
        {"brake -50", -50, -1, "50 %"}, {"brake 0", 0, -1, "0 %"},     {"brake -100", -100, -1, "100 %"},
        {"throttle 50", 50, 1, "50 %"}, {"throttle 12.4", 12.4, 1, "12 %"}, {"throttle 100", 100, 1, "100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TickText(c.value, c.sign), c.text);
    }
}

TEST(HistogramLimits, LimitsThatEmptyOrInvertAnAxisMoveIntoTheDragRange)
{
    struct Case {
        const char* name;
        TAxis axis;
        int limit, sane;
    };
    const Case cases[] = {
        {"current x default", TAxis::CurrentX, 200, 200}, {"current x 1", TAxis::CurrentX, 1, 60},
        {"current x 0", TAxis::CurrentX, 0, 60},          {"current x -20", TAxis::CurrentX, -20, 60},
        {"current x 2 kept", TAxis::CurrentX, 2, 2},       {"current x 400 kept", TAxis::CurrentX, 400, 400},
        {"y 0", TAxis::UpperY, 0, 5},                      {"y -5", TAxis::UpperY, -5, 5},
        {"y 1 kept", TAxis::UpperY, 1, 1},                 {"brake 0", TAxis::BrakeY, 0, -5},
        {"brake 30", TAxis::BrakeY, 30, -5},               {"brake -1 kept", TAxis::BrakeY, -1, -1},
        {"brake default", TAxis::BrakeY, -100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaneLimit(c.axis, c.limit), c.sane);
    }
}

// A drag as the window runs it: every accepted value becomes the limit at once.
struct DragRun {
    TAxisDrag drag;
    int limit;
    void To(int position)
    {
        if (std::optional<int> v = drag.Move(position, limit))
            limit = *v;
    }
};

TEST(HistogramDrag, CurrentXChangesTwentyAmpsPerFortyPixelsWithin60To200)
{
    struct Case {
        const char* name;
        std::vector<int> path; // mouse x positions after the press at 1000
        int limit;
    };
    const Case cases[] = {
        {"39 px right changes nothing", {1039}, 200},
        {"40 px right lowers to 180", {1040}, 180},
        {"79 px right", {1079}, 180},
        {"200 px right lowers to 100", {1200}, 100},
        {"far right stops at 60", {1280, 1400}, 60},
        {"back to the anchor changes nothing", {1040, 1000}, 180},
        {"back within 40 px of the anchor", {1040, 1020}, 200},
        {"left from 200 is held", {960}, 200},
        {"back left after the stop raises from the re-anchored place", {1280, 1400, 1360}, 80},
        {"back left after the stop, 39 px", {1280, 1400, 1361}, 60},
        {"stop, then back left all the way", {1400, 1000}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragRun run{TAxisDrag(TAxis::CurrentX, 1000, 200), 200};
        for (int x : c.path)
            run.To(x);
        EXPECT_EQ(run.limit, c.limit);
    }
}

TEST(HistogramDrag, YLimitsChangeFivePerTwentyPixels)
{
    struct Case {
        const char* name;
        TAxis axis;
        int start;
        std::vector<int> path; // mouse y positions after the press at 500
        int limit;
    };
    const Case cases[] = {
        {"up 20 px lowers the upper limit", TAxis::UpperY, 100, {480}, 95},
        {"up 19 px nothing", TAxis::UpperY, 100, {481}, 100},
        {"down from 100 is held", TAxis::UpperY, 100, {600}, 100},
        {"far up stops at 5", TAxis::UpperY, 100, {120, 50}, 5},
        {"a jump past the bound is not applied", TAxis::UpperY, 100, {100}, 100},
        {"stop, then 40 px down from the re-anchored place", TAxis::UpperY, 100, {120, 50, 90}, 15},
        {"brake down 20 px: -100 to -95", TAxis::BrakeY, -100, {520}, -95},
        {"brake up from -100 is held", TAxis::BrakeY, -100, {300}, -100},
        {"brake far down stops at -5", TAxis::BrakeY, -100, {880, 1200}, -5},
        {"brake far down then up 20 px", TAxis::BrakeY, -100, {880, 1200, 1180}, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragRun run{TAxisDrag(c.axis, 500, c.start), c.start};
        for (int y : c.path)
            run.To(y);
        EXPECT_EQ(run.limit, c.limit);
        EXPECT_GE(run.limit, LowBound(c.axis));
        EXPECT_LE(run.limit, HighBound(c.axis));
    }
}

TEST(HistogramDrag, ALimitBeyondTheRangeCanStillBeDraggedBack)
{
    DragRun run{TAxisDrag(TAxis::CurrentX, 0, 400), 400};
    run.To(-80); // left would raise it further: held, and re-anchored there
    EXPECT_EQ(run.limit, 400);
    run.To(0);
    EXPECT_EQ(run.limit, 360);
}

} // namespace
