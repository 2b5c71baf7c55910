// The envelope must give every pixel column exactly the extremes and end samples of the samples
// that fall into it, whatever the zoom; compared here with a plain scan.
#include "chart/ChartData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

#pragma pack(push, 1)
struct Record { // the shape of a run's 8-byte sample
    int16_t a, b, c, d;
};
#pragma pack(pop)

std::vector<TColumnEnvelope> BruteForce(const TSampleView& v, double firstX, double step, double xl, double xh,
                                        int width)
{
    std::vector<TColumnEnvelope> cols(static_cast<std::size_t>(width));
    for (int i = 0; i < v.Count(); ++i) {
        const int c = TChartData::ColumnOf(firstX + i * step, xl, xh, width);
        if (c < 0 || c >= width)
            continue;
        TColumnEnvelope& e = cols[std::size_t(c)];
        const double x = v.At(i);
        if (e.Empty) {
            e.Empty = false;
            e.FirstIndex = i;
            e.First = e.Min = e.Max = x;
        }
        e.Min = std::min(e.Min, x);
        e.Max = std::max(e.Max, x);
        e.LastIndex = i;
        e.Last = x;
    }
    return cols;
}

void ExpectSame(const std::vector<TColumnEnvelope>& got, const std::vector<TColumnEnvelope>& want,
                const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t p = 0; p < got.size(); ++p) {
        SCOPED_TRACE(testing::Message() << what << " column " << p);
        ASSERT_EQ(got[p].Empty, want[p].Empty);
        if (got[p].Empty)
            continue;
        EXPECT_EQ(got[p].FirstIndex, want[p].FirstIndex);
        EXPECT_EQ(got[p].LastIndex, want[p].LastIndex);
        EXPECT_EQ(got[p].Min, want[p].Min);
        EXPECT_EQ(got[p].Max, want[p].Max);
        EXPECT_EQ(got[p].First, want[p].First);
        EXPECT_EQ(got[p].Last, want[p].Last);
    }
}

struct Window {
    const char* name;
    double xl, xh;
    int width;
};

TEST(Envelope, EveryColumnMatchesAPlainScanAtEveryZoom)
{
    std::mt19937 rng(20261226);
    const int n = 100003; // not a power of two, so the last blocks are partial
    std::vector<Record> run(n);
    std::uniform_int_distribution<int> value(-32768, 32767);
    for (Record& r : run)
        r = Record{int16_t(value(rng)), int16_t(value(rng)), int16_t(value(rng)), int16_t(value(rng))};
    const TSampleView view(&run[0].c, n, sizeof(Record));
    const TChartData data(view);

    const Window windows[] = {
        {"whole run", 0, n, 1160},
        {"fractional window", 1234.5, 98765.25, 997},
        {"a few samples per column", 50000, 52500, 1160},
        {"less than a sample per column", 70000, 70100, 800},
        {"window past both ends", -20000, n + 30000.0, 600},
        {"window left of the data", -5000, -10, 300},
        {"one column", 10, 90000, 1},
    };
    for (const Window& w : windows)
        ExpectSame(data.Columns(1, 1, w.xl, w.xh, w.width), BruteForce(view, 1, 1, w.xl, w.xh, w.width), w.name);
    // Random windows of every size.
    std::uniform_real_distribution<double> pos(-1000, n + 1000.0);
    for (int k = 0; k < 40; ++k) {
        double a = pos(rng), b = pos(rng);
        if (a > b)
            std::swap(a, b);
        if (b - a < 1)
            b = a + 1;
        const int width = 1 + int(rng() % 1500);
        ExpectSame(data.Columns(1, 1, a, b, width), BruteForce(view, 1, 1, a, b, width), "random window");
    }
}

TEST(Envelope, ASingleSpikeSurvivesEveryZoomThatShowsIt)
{
    const int n = 1000000;
    std::vector<double> flat(n, 0.0);
    const int spikeAt = 654321;
    flat[spikeAt] = 1000.0;
    flat[spikeAt + 1] = -1000.0;
    const TChartData data(TSampleView(flat.data(), n));
    const double spikeX = 1 + spikeAt;
    for (double width : {double(n), 100000.0, 10000.0, 1000.0, 123.0, 10.0}) {
        const double xl = spikeX - width * 0.3;
        const std::vector<TColumnEnvelope> cols = data.Columns(1, 1, xl, xl + width, 1160);
        const int c = TChartData::ColumnOf(spikeX, xl, xl + width, 1160);
        ASSERT_GE(c, 0);
        EXPECT_EQ(cols[std::size_t(c)].Max, 1000.0) << "window " << width;
        double lowest = 0;
        for (const TColumnEnvelope& e : cols)
            if (!e.Empty)
                lowest = std::min(lowest, e.Min);
        EXPECT_EQ(lowest, -1000.0) << "window " << width;
    }
}

TEST(Envelope, MinMaxOverRangesOfEveryLength)
{
    std::mt19937 rng(7);
    std::vector<int32_t> column(5000);
    for (int32_t& v : column)
        v = int32_t(rng() % 100000) - 50000;
    const TChartData data(TSampleView(column.data(), int(column.size())));
    for (int k = 0; k < 2000; ++k) {
        int a = int(rng() % 5001), b = int(rng() % 5001);
        if (a > b)
            std::swap(a, b);
        double lo, hi;
        const bool any = data.MinMax(a, b, lo, hi);
        ASSERT_EQ(any, a < b);
        if (!any)
            continue;
        const auto [mn, mx] = std::minmax_element(column.begin() + a, column.begin() + b);
        ASSERT_EQ(lo, *mn) << a << ".." << b;
        ASSERT_EQ(hi, *mx) << a << ".." << b;
    }
    double lo, hi;
    EXPECT_TRUE(data.MinMax(-10, 100000, lo, hi)) << "bounds are clamped to the data";
}

TEST(Envelope, ViewsBuiltSideBySideMatchAPlainScanEach)
{
    // Columns of one run read a stretch at a time: the stretch ends and each view's own end
    // must not shift or drop a block.
    std::mt19937 rng(99);
    const int n = 3 * 4096 + 1237;
    std::vector<Record> run(n);
    std::uniform_int_distribution<int> value(-32768, 32767);
    for (Record& r : run)
        r = Record{int16_t(value(rng)), int16_t(value(rng)), int16_t(value(rng)), int16_t(value(rng))};
    const std::vector<TSampleView> views = {
        TSampleView(&run[0].a, n, sizeof(Record)),    TSampleView(&run[0].b, n, sizeof(Record)),
        TSampleView(&run[0].c, 4096 + 3, sizeof(Record)), // shorter than the others
        TSampleView(&run[0].d, n, sizeof(Record)),    TSampleView(),
    };
    const std::vector<TChartDataPtr> built = TChartData::CreateSideBySide(views);
    ASSERT_EQ(built.size(), views.size());
    for (std::size_t k = 0; k < views.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "view " << k);
        const TSampleView& v = views[k];
        ASSERT_EQ(built[k]->Count(), v.Count());
        const Window windows[] = {{"whole view", 0, double(v.Count()), 1160}, {"a few samples per column", 4000, 4300, 97}};
        for (const Window& w : windows)
            ExpectSame(built[k]->Columns(1, 1, w.xl, w.xh, w.width), BruteForce(v, 1, 1, w.xl, w.xh, w.width), w.name);
        for (int r = 0; r < 300; ++r) {
            int a = int(rng() % unsigned(v.Count() + 1)), b = int(rng() % unsigned(v.Count() + 1));
            if (a > b)
                std::swap(a, b);
            double lo = 0, hi = 0, plainLo = std::numeric_limits<double>::infinity(), plainHi = -plainLo;
            ASSERT_EQ(built[k]->MinMax(a, b, lo, hi), a < b);
            v.Scan(a, b, plainLo, plainHi);
            if (a < b) {
                ASSERT_EQ(lo, plainLo) << a << ".." << b;
                ASSERT_EQ(hi, plainHi) << a << ".." << b;
            }
        }
    }
}

TEST(Envelope, NotANumberSamplesAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> v(100, 5.0);
    v[40] = nan;
    v[41] = 9.0;
    for (int i = 60; i < 100; ++i)
        v[std::size_t(i)] = nan;
    const TChartData data(TSampleView(v.data(), int(v.size())));
    double lo, hi;
    ASSERT_TRUE(data.MinMax(0, 100, lo, hi));
    EXPECT_EQ(lo, 5.0);
    EXPECT_EQ(hi, 9.0);
    EXPECT_FALSE(data.MinMax(60, 100, lo, hi));
}

} // namespace
