// Automatic lap detection against small runs worked out by hand from the detection's rules,
// one stage at a time (window and median, threshold, high-throttle runs, gaps and the minimum
// lap, kept analysis markers), a sorted copy of every median window, and generated races whose
// straight ends are known.
#include "viewer/core/LapDetect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

using namespace LapDetect;

namespace {

// The median of rows from..to (1-based) of a plain sorted copy.
double SortedMedian(const std::vector<int>& t, int from, int to)
{
    std::vector<double> s;
    for (int r = from; r <= to; ++r)
        s.push_back(t[std::size_t(r - 1)]);
    std::sort(s.begin(), s.end());
    const int m = int(s.size()) - 1;
    const int j = (2 * m) / 4;
    const double f = double((2 * m) % 4) / 4.0;
    return f == 0.0 ? s[std::size_t(j)] : s[std::size_t(j)] + f * (s[std::size_t(j) + 1] - s[std::size_t(j)]);
}

// A throttle trace from (count, value) segments.
std::vector<int> Trace(std::initializer_list<std::pair<int, int>> segments)
{
    std::vector<int> t;
    for (auto [count, value] : segments)
        t.insert(t.end(), std::size_t(count), value);
    return t;
}

void Append(std::vector<int>& t, std::initializer_list<std::pair<int, int>> segments)
{
    const std::vector<int> more = Trace(segments);
    t.insert(t.end(), more.begin(), more.end());
}

// The hand-worked runs use two values: 100 is high and 10 is low under any threshold such a run
// teaches (the threshold is at least the mean's whole part plus twice a deviation of 1 or more,
// and at most 75), and 10 is never cut as trailing low throttle.
constexpr int Hi = 100, Lo = 10;

// Four laps of 400 samples after 20 low ones. Lap k: a straight of 50 (samples 21 + 400k to
// 70 + 400k), 150 low, a burst of 10 (221 + 400k to 230 + 400k), 190 low; 1620 samples.
// Noisy: a single low sample 25 into each straight and a single high one 100 into it.
std::vector<int> FourLaps(bool noisy = false)
{
    std::vector<int> t = Trace({{20, Lo}});
    for (int lap = 0; lap < 4; ++lap)
        Append(t, {{50, Hi}, {150, Lo}, {10, Hi}, {190, Lo}});
    if (noisy)
        for (int lap = 0; lap < 4; ++lap) {
            const int start = 21 + 400 * lap;
            t[std::size_t(start + 25 - 1)] = Lo;
            t[std::size_t(start + 100 - 1)] = Hi;
        }
    return t;
}

TColumn ColumnOf(const std::vector<int>& v)
{
    static_assert(sizeof(int) == sizeof(int32_t));
    return TColumn{reinterpret_cast<const int32_t*>(v.data()), int(v.size()), 1};
}

// ---- window and median

TEST(LapDetectionWindow, HalfWidthIsTheSensibilitysHundredthsOfASecond)
{
    struct Case {
        double sensibility;
        int w; // trunc((100 - sensibility) x 0.6103515625)
    };
    const Case cases[] = {
        {100, 0}, {99, 0} /* 0.61 */, {98, 1} /* 1.22 */, {50, 30} /* 30.52 */, {37, 38} /* 38.45 */,
        {1, 60} /* 60.42 */, {0, 60} /* as 1 */, {500, 0} /* as 100 */,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensibility);
        EXPECT_EQ(WindowOf(c.sensibility), c.w);
    }
}

TEST(RunningMedian, HandWorkedWindows)
{
    // Windows i-w..i+w are cut at the run's ends, not at the n samples smoothed; an even count
    // takes the mean of the two middle values.
    const std::vector<int> v = {10, 50, 20, 80, 90};
    struct Case {
        const char* name;
        int n, w;
        std::vector<double> median;
    };
    const Case cases[] = {
        {"no window", 5, 0, {10, 50, 20, 80, 90}},
        // {10,50} {10,20,50} {20,50,80} {20,80,90} {80,90}
        {"three samples, two at the ends", 5, 1, {30, 20, 50, 80, 85}},
        // rows 1..3, 1..4 and 1..5: the windows of the three smoothed samples reach rows 4 and 5
        {"reaching past the smoothed samples", 3, 2, {20, 35, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunningMedian(ColumnOf(v), c.n, c.w), c.median);
    }
}

TEST(RunningMedian, EqualsASortedCopyOfEachWindow)
{
    struct Case {
        const char* name;
        int range; // values drawn from -range..range
        int n, w;
    };
    const Case cases[] = {
        {"throttle values", 100, 700, 30},
        {"values too wide for counting", 30000, 700, 30},
        {"window wider than the run", 100, 40, 60},
        {"no window", 100, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(99);
        std::vector<int> v;
        for (int i = 0; i < c.n; ++i)
            v.push_back(int(rng() % uint32_t(2 * c.range + 1)) - c.range);
        // Only the first part is smoothed; the windows still reach into the rest.
        const int part = c.n - c.n / 5;
        const std::vector<double> got = RunningMedian(ColumnOf(v), part, c.w);
        ASSERT_EQ(int(got.size()), part);
        for (int i = 1; i <= part; ++i)
            ASSERT_EQ(got[std::size_t(i - 1)], SortedMedian(v, std::max(1, i - c.w), std::min(c.n, i + c.w))) << i;
    }
}

TEST(LapDetectionMedian, AThreeSampleWindowRemovesSingleSampleDropoutsAndSpikes)
{
    const std::vector<int> noisy = FourLaps(true);
    // Sensibility 98: w = 1, and the median of three gives back the clean laps exactly.
    const TResult smoothed = Detect(ColumnOf(noisy), {}, {98, 5});
    EXPECT_EQ(smoothed.Window, 1);
    EXPECT_EQ(smoothed.MinRun, 32);
    EXPECT_EQ(smoothed.MinGap, 400);
    EXPECT_EQ(smoothed.Positions, (std::vector<int>{71, 471, 871, 1271}));

    // Raw throttle: each straight is a run of 25 and one of 24, beside a run of 1 and the burst
    // of 10: L = trunc(15 + 0.1 x 10.35) = 16, so both halves are long. Their starts lie 26 and
    // 374 apart (mean 175.1, deviation 186.0), so the minimum lap is the 5 s of the setting,
    // 305 samples. The first half's end (the dropout) is marked; the second half's end, 25
    // samples later, is too close.
    const TResult raw = Detect(ColumnOf(noisy), {}, {100, 5});
    EXPECT_EQ(raw.Window, 0);
    EXPECT_EQ(raw.MinRun, 16);
    EXPECT_EQ(raw.MinGap, 305);
    EXPECT_EQ(raw.Positions, (std::vector<int>{46, 446, 846, 1246}));
}

// ---- threshold

TEST(LapDetectionThreshold, HandWorkedThresholds)
{
    // T = trunc(mean) + 2 x trunc(sqrt(n / (n - 1) x V)), V with divisor n - 1 (1.0 for fewer
    // than three samples), at most 75; raw throttle (sensibility 100).
    struct Case {
        const char* name;
        std::vector<int> throttle;
        int trimmed, threshold, minRun;
    };
    const Case cases[] = {
        // mean 20, V = 400 / 3, sqrt(4/3 x 400/3) = 13.3: 20 + 26
        {"mean and deviation", {10, 30, 10, 30}, 4, 46, 0},
        {"trailing samples at or below 5 are cut first", {10, 30, 10, 30, 5, -20, 0}, 4, 46, 0},
        // mean 15, V = 1.0, sqrt(2) = 1.4: 15 + 2
        {"two samples take the variance as 1", {10, 20}, 2, 17, 0},
        // mean -35.25 taken as -35, V = 910.25, sqrt(4/3 x 910.25) = 34.8: -35 + 68
        {"a negative mean is truncated toward zero", {-51, -50, -50, 10}, 4, 33, 0},
        // mean 10.8, V = 1.2, sqrt(1.5) = 1.2: 10 + 2 = 12, so both 12s are runs of one
        {"a median equal to the threshold is high", {10, 12, 10, 12, 10}, 5, 12, 1},
        // mean 23.3 and a deviation near 32 give 85
        {"above 75 the threshold is 75", FourLaps(), 1620, 75, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TResult got = Detect(ColumnOf(c.throttle), {}, {100, 10});
        EXPECT_EQ(got.Trimmed, c.trimmed);
        EXPECT_EQ(got.Threshold, c.threshold);
        EXPECT_EQ(got.MinRun, c.minRun);
    }
}

// ---- high-throttle runs

TEST(LapDetectionRuns, TheShortestStraightIsLearntFromTheRunsOfHighThrottle)
{
    struct Case {
        const char* name;
        std::vector<int> throttle;
        int minRun, minGap;
        std::vector<int> positions;
    };
    // Runs 50, 10, 50, 10, 50, 10, 50, 10: mean 30, deviation 21.4, L = trunc(32.1).
    const std::vector<int> four = FourLaps();

    // A fifth straight that the trailing idle samples leave open at the last sample looked at.
    std::vector<int> open = four;
    Append(open, {{50, Hi}, {100, 0}});

    // A fifth run of exactly 32, starting 500 after the fourth straight: the runs then give
    // mean 30.2 and deviation 20.0, L = trunc(32.2) = 32, so it is long; the starts 400, 400,
    // 400 and 500 apart give D = trunc(425 - 50) = 375, and its end, 482 after the fourth
    // straight's, is marked.
    std::vector<int> exact = four;
    Append(exact, {{100, Lo}, {32, Hi}, {10, Lo}});

    // 1000 runs of one sample, then four straights of 500: only the first 1000 runs are
    // counted, all of length 1, so L = 1 (all 1004 would give 6) and every run is long; the
    // first 1000 starts lie 2 apart, so the minimum lap is the setting's 305. Marks every 306
    // samples among the short runs' ends (3, 5, ... 2001), then at the straights' ends.
    std::vector<int> many = Trace({{1, Lo}});
    for (int i = 0; i < 1000; ++i)
        Append(many, {{1, Hi}, {1, Lo}});
    for (int i = 0; i < 4; ++i)
        Append(many, {{500, Hi}, {10, Lo}});

    const Case cases[] = {
        {"four laps", four, 32, 400, {71, 471, 871, 1271}},
        {"a run still open at the last sample is not counted", open, 32, 400, {71, 471, 871, 1271}},
        {"a run exactly as long as the shortest straight is one", exact, 32, 375, {71, 471, 871, 1271, 1753}},
        {"at most 1000 runs and starts are kept", many, 1, 305,
         {3, 309, 615, 921, 1227, 1533, 1839, 2502, 3012, 3522, 4032}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TResult got = Detect(ColumnOf(c.throttle), {}, {100, 5});
        EXPECT_EQ(got.MinRun, c.minRun);
        EXPECT_EQ(got.MinGap, c.minGap);
        EXPECT_EQ(got.Positions, c.positions);
    }
}

// ---- gaps and the minimum lap

TEST(LapDetectionGaps, TheMinimumLapComesFromTheGapsOrTheSetting)
{
    // Straights of 50 starting at 21, 621, 1321 and 2121 (gaps 600, 700, 800: mean 700,
    // deviation 100), ends at 71, 671, 1371 and 2171; 2200 samples.
    const std::vector<int> widening =
        Trace({{20, Lo}, {50, Hi}, {550, Lo}, {50, Hi}, {650, Lo}, {50, Hi}, {750, Lo}, {50, Hi}, {30, Lo}});
    struct Case {
        const char* name;
        std::vector<int> throttle;
        int minLapTime, minGap;
        std::vector<int> positions;
        int last;
    };
    const Case cases[] = {
        // equal gaps of 400: D = 400 over 305.2 (5 s) and 366.2 (6 s)
        {"equal laps, 5 s", FourLaps(), 5, 400, {71, 471, 871, 1271}, 1271},
        {"equal laps, 6 s", FourLaps(), 6, 400, {71, 471, 871, 1271}, 1271},
        // 610.35: the first end is always marked; the next, 400 later, is too close and moves
        // nothing, so the one after is 800 from the first
        {"equal laps, 10 s", FourLaps(), 10, 610, {71, 871}, 871},
        // as 99 s: 6042.5
        {"a setting beyond the dialog's range", FourLaps(), 200, 6042, {71}, 71},
        {"widening laps: mean less deviation", widening, 5, 600, {71, 671, 1371, 2171}, 2171},
        {"widening laps: 10 s over it", widening, 10, 610, {71, 1371, 2171}, 2171},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TResult got = Detect(ColumnOf(c.throttle), {}, {100, c.minLapTime});
        EXPECT_EQ(got.MinGap, c.minGap);
        EXPECT_EQ(got.Positions, c.positions);
        EXPECT_EQ(got.Last, c.last);
    }
}

// ---- kept analysis markers

TEST(LapDetectionKept, KeptAnalysisMarkersAreFixedPoints)
{
    // The four equal laps: L = 32, D = 400, straight ends at 71, 471, 871 and 1271. The D - 1
    // samples before a kept marker are skipped altogether; at the marker the run starts anew
    // and the distance counts from it.
    struct Case {
        const char* name;
        std::vector<int> kept;
        std::vector<int> positions;
        int last;
    };
    const Case cases[] = {
        {"none", {}, {71, 471, 871, 1271}, 1271},
        // 401..799 skipped; 871 is 71 after it
        {"mid-lap", {800}, {71, 1271}, 1271},
        // 471 is exactly D before it, so not skipped
        {"on a straight's end", {871}, {71, 471, 1271}, 1271},
        // the straight's 20 samples after it are no long run
        {"inside the first straight", {50}, {471, 871, 1271}, 1271},
        // met before the first end, which is then 70 after it
        {"on the first sample", {1}, {471, 871, 1271}, 1271},
        {"twins pass together", {800, 800}, {71, 1271}, 1271},
        // 1271 is 171 after the second
        {"two in a row", {800, 1100}, {71}, 1100},
        // beyond the 1620 samples looked at: 1251..1620 are skipped, and it is never met
        {"beyond the last sample", {1650}, {71, 471, 871}, 871},
        {"positions before the first sample are passed over", {-7, 0, 800}, {71, 1271}, 1271},
    };
    const std::vector<int> laps = FourLaps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TResult got = Detect(ColumnOf(laps), c.kept, {100, 5});
        ASSERT_EQ(got.MinGap, 400);
        EXPECT_EQ(got.Positions, c.positions);
        EXPECT_EQ(got.Last, c.last);
    }
}

// ---- generated races

struct RaceRun {
    std::vector<int> throttle;
    std::vector<int> straightEnds; // first sample after each straight
};

// Laps of a long full-throttle straight and a twisty rest (brake, roll, part throttle and
// short bursts of full throttle), with `noise` per mille of samples replaced by any value, and
// idle samples at the end. Without jitter every lap is equally long.
RaceRun Race(int laps, uint32_t seed, int noise, bool jitter = true)
{
    std::mt19937 rng(seed);
    RaceRun r;
    auto push = [&](int v) {
        if (int(rng() % 1000) < noise)
            v = int(rng() % 201) - 100;
        r.throttle.push_back(v);
    };
    for (int i = 0; i < 150; ++i)
        push(0);
    for (int lap = 0; lap < laps; ++lap) {
        const int straight = 180 + (jitter ? int(rng() % 40) : 0);
        for (int i = 0; i < straight; ++i)
            push(92 + int(rng() % 9));
        r.straightEnds.push_back(int(r.throttle.size()) + 1);
        const int rest = 620 + (jitter ? int(rng() % 120) : 0);
        for (int i = 0; i < rest; ++i) {
            switch ((i / 40) % 4) {
            case 0: push(-30 - int(rng() % 40)); break;
            case 1: push(0); break;
            case 2: push(20 + int(rng() % 45)); break;
            default: push(85 + int(rng() % 16)); break;
            }
        }
    }
    for (int i = 0; i < 300; ++i)
        push(int(rng() % 4));
    return r;
}

TEST(LapDetection, FindsTheEndOfEveryStraight)
{
    const RaceRun run = Race(10, 11, 0, false);
    const TResult got = Detect(ColumnOf(run.throttle), {}, {50, 10});
    ASSERT_EQ(got.Positions.size(), run.straightEnds.size());
    for (std::size_t k = 0; k < got.Positions.size(); ++k)
        EXPECT_NEAR(got.Positions[k], run.straightEnds[k], 2) << k;
    EXPECT_EQ(got.Window, 30);
    EXPECT_EQ(got.Last, got.Positions.back());
}

TEST(LapDetection, NoMarkerShortlyBeforeOrAfterAKeptAnalysisMarker)
{
    const RaceRun run = Race(12, 12, 10);
    for (int kept : {3000, 4561, 7001}) {
        SCOPED_TRACE(kept);
        const TResult got = Detect(ColumnOf(run.throttle), {kept}, {50, 10});
        ASSERT_GT(got.MinGap, 0);
        for (int p : got.Positions) {
            EXPECT_FALSE(p < kept && p > kept - got.MinGap) << p;
            EXPECT_FALSE(p > kept && p < kept + got.MinGap) << p;
        }
    }
}

TEST(LapDetection, ARunOfFullThrottleStretchesCapsTheThresholdAndKeepsTheMinimumLap)
{
    // Ten stretches of 300 at full throttle, 30 idle after each; the last idle ones are cut, so
    // the tenth stretch is still open and only nine runs and nine starts count: L = 300,
    // gaps of 330 under the 610 of 10 s. Ends at 301 + 330k; every second one is 660 on.
    std::vector<int> flat;
    for (int lap = 0; lap < 10; ++lap) {
        flat.insert(flat.end(), 300, 100);
        flat.insert(flat.end(), 30, 0);
    }
    const TResult capped = Detect(ColumnOf(flat), {}, {100, 10});
    EXPECT_EQ(capped.Trimmed, 3270);
    EXPECT_EQ(capped.Threshold, 75);
    EXPECT_EQ(capped.MinRun, 300);
    EXPECT_EQ(capped.MinGap, 610);
    EXPECT_EQ(capped.Positions, (std::vector<int>{301, 961, 1621, 2281, 2941}));
    for (std::size_t k = 1; k < capped.Positions.size(); ++k)
        EXPECT_GE(capped.Positions[k] - capped.Positions[k - 1], 610);
}

TEST(LapDetection, DegenerateRunsPlaceNothing)
{
    struct Case {
        const char* name;
        std::vector<int> throttle;
    };
    std::vector<int> oneLong(500, 100);
    oneLong.insert(oneLong.end(), 500, 0);
    oneLong.insert(oneLong.end(), 10, 50);
    const Case cases[] = {
        {"one sample", {80}},
        {"two samples", {80, 90}},
        {"never above 5 after the first sample", std::vector<int>(2000, 3)},
        {"constant throttle", std::vector<int>(3000, 50)},
        {"one long high-throttle run", oneLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TResult got = Detect(ColumnOf(c.throttle), {}, {50, 10});
        EXPECT_TRUE(got.Positions.empty());
        EXPECT_EQ(got.Last, 1);
    }
}

} // namespace
