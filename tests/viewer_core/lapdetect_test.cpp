// Automatic lap detection against a literal reference written here (a sorted copy of every
// median window, plain loops) on generated race runs, and its degenerate runs.
#include "viewer/core/LapDetect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace LapDetect;

namespace {

// ---- the reference: every step as plainly as it can be written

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

double Mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return sum / double(v.size());
}

double Deviation(const std::vector<double>& v)
{
    if (v.size() < 2)
        return 0.0;
    double sum = 0, sq = 0;
    for (double x : v) {
        sum += x;
        sq += x * x;
    }
    const double c = double(v.size());
    const double var = (sq - sum * sum / c) / (c - 1);
    return var > 0 ? std::sqrt(var) : 0.0;
}

std::vector<int> Reference(const std::vector<int>& t, std::vector<int> kept, double sensibility, int minLapTime)
{
    const int R = int(t.size());
    if (R < 2)
        return {};
    int n = R;
    while (n > 1 && t[std::size_t(n - 1)] <= 5)
        --n;
    if (n < 2)
        return {};
    sensibility = std::min(100.0, std::max(1.0, sensibility));
    minLapTime = std::min(99, std::max(5, minLapTime));
    const int w = int((100.0 - sensibility) * 0.6103515625);
    std::vector<double> M(std::size_t(n) + 1);
    for (int i = 1; i <= n; ++i)
        M[std::size_t(i)] = SortedMedian(t, std::max(1, i - w), std::min(R, i + w));

    double sum = 0, sq = 0;
    for (int i = 1; i <= n; ++i) {
        sum += M[std::size_t(i)];
        sq += M[std::size_t(i)] * M[std::size_t(i)];
    }
    const double mean = sum / n;
    double V = n >= 3 ? (sq - sum * sum / n) / (n - 1) : 1.0;
    if (V < 0)
        V = 0;
    const int s = int(std::sqrt(double(n) / double(n - 1) * V));
    int T = int(mean) + 2 * s;
    if (T > 75)
        T = 75;

    std::vector<double> runs;
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        if (M[std::size_t(i)] >= T) {
            ++count;
        } else {
            if (count > 0 && runs.size() < 1000)
                runs.push_back(count);
            count = 0;
        }
    }
    if (runs.empty())
        return {};
    const int L = int(0.1 * Deviation(runs) + Mean(runs));

    std::vector<int> starts;
    int run = 0, start = 0;
    for (int i = 1; i <= n; ++i) {
        if (M[std::size_t(i)] >= T) {
            if (run == 0)
                start = i;
            ++run;
        } else {
            if (run >= L && run > 0 && starts.size() < 1000)
                starts.push_back(start);
            run = 0;
        }
    }
    if (starts.size() < 2)
        return {};
    std::vector<double> gaps;
    for (std::size_t k = 1; k < starts.size(); ++k)
        gaps.push_back(starts[k] - starts[k - 1]);
    int D = int(Mean(gaps) - Deviation(gaps));
    if (minLapTime * 61.03515625 > D)
        D = int(minLapTime * 61.03515625);

    kept.erase(std::remove_if(kept.begin(), kept.end(), [](int p) { return p < 1; }), kept.end());
    kept.push_back(INT_MAX);
    std::vector<int> placed;
    std::size_t k = 0;
    int c = 0, last = 1;
    run = 0;
    for (int i = 1; i <= n; ++i) {
        const long long p = kept[k];
        if (k + 1 < kept.size() && i < p && p - D < i)
            continue;
        if (p == i) {
            last = i;
            while (kept[k] == i)
                ++k;
            ++c;
            run = 0;
        } else if (M[std::size_t(i)] >= T) {
            ++run;
        } else {
            if (run >= L) {
                if (i - last >= D || c == 0) {
                    last = i;
                    placed.push_back(i);
                }
                ++c;
            }
            run = 0;
        }
    }
    return placed;
}

// ---- generated runs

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

TColumn ColumnOf(const std::vector<int>& v)
{
    static_assert(sizeof(int) == sizeof(int32_t));
    return TColumn{reinterpret_cast<const int32_t*>(v.data()), int(v.size()), 1};
}

TEST(LapDetection, MatchesTheReferenceOnGeneratedRuns)
{
    struct Case {
        const char* name;
        int laps;
        uint32_t seed;
        int noise;
        double sensibility;
        int minLapTime;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"clean laps, default settings", 12, 1, 0, 50, 10, {}},
        {"noisy laps, raw throttle", 12, 2, 30, 100, 10, {}},
        {"noisy laps, widest window", 10, 3, 60, 1, 10, {}},
        {"a kept analysis marker mid-lap", 12, 4, 20, 50, 10, {4000}},
        {"kept markers on and before the first sample", 8, 5, 10, 50, 10, {-7, 0, 1, 2500, 2500}},
        {"long minimum lap", 15, 6, 10, 50, 20, {}},
        {"settings outside the dialog's ranges", 10, 7, 10, 0, 200, {}},
        {"odd sensibility", 9, 8, 40, 37, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaceRun run = Race(c.laps, c.seed, c.noise);
        const TResult got = Detect(ColumnOf(run.throttle), c.kept, {c.sensibility, c.minLapTime});
        EXPECT_EQ(got.Positions, Reference(run.throttle, c.kept, c.sensibility, c.minLapTime));
        EXPECT_FALSE(got.Positions.empty());
    }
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

TEST(LapDetection, WindowThresholdAndMinimumLap)
{
    EXPECT_EQ(WindowOf(100), 0);
    EXPECT_EQ(WindowOf(50), 30);
    EXPECT_EQ(WindowOf(1), 60);
    EXPECT_EQ(WindowOf(0), 60);    // as 1
    EXPECT_EQ(WindowOf(500), 0);   // as 100

    // Mostly full throttle: mean + 2 s lies above 75.
    std::vector<int> flat;
    for (int lap = 0; lap < 10; ++lap) {
        flat.insert(flat.end(), 300, 100);
        flat.insert(flat.end(), 30, 0);
    }
    const TResult capped = Detect(ColumnOf(flat), {}, {100, 10});
    EXPECT_EQ(capped.Threshold, 75);
    // Laps of 330 samples are shorter than 10 s: the minimum lap is 610 samples (610.35 taken down).
    EXPECT_EQ(capped.MinGap, 610);
    EXPECT_EQ(capped.Positions, Reference(flat, {}, 100, 10));
    ASSERT_FALSE(capped.Positions.empty());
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
        EXPECT_EQ(got.Positions, Reference(c.throttle, {}, 50, 10));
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

} // namespace
