// The zoom arithmetic, the scroll step, the cursor sample and its read-out texts and the strip
// hit test of viewer_core, against tables of hand-worked values.
#include "framework/Formats.h"
#include "viewer/core/RunVectors.h"
#include "viewer/core/Zoom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

TEST(ZoomMode, BarsNeedMoreThanTenSamplesAndTheButtonDown)
{
    EXPECT_FALSE(Zoom::BarsShown(10, true));
    EXPECT_TRUE(Zoom::BarsShown(11, true));
    EXPECT_FALSE(Zoom::BarsShown(5000, false));
    // With the bars hidden the menu still follows the button: a down button on 10 samples reads "Zoom off".
    EXPECT_EQ(Zoom::ZoomEntryText(true), "Zoom off");
    EXPECT_EQ(Zoom::ZoomHint(true), "Turn off zoom");
    EXPECT_EQ(Zoom::ZoomEntryText(false), "Zoom on");
    EXPECT_EQ(Zoom::ZoomHint(false), "Turn on zoom");
    EXPECT_EQ(Zoom::OffBars(10).Right, 10);
    EXPECT_EQ(Zoom::OffBars(1).Right, 1);
    EXPECT_EQ(Zoom::OffBars(0).Right, 1);
}

TEST(ZoomBars, ADragCloserThan123SnapsBack)
{
    struct Case {
        const char* name;
        Zoom::TBars bars;
        bool leftMoved;
        bool apply;
        double left, right;
    } cases[] = {
        {"right dragged to 100 apart", {1000, 1100}, false, false, 1000, 1123},
        {"left dragged to 100 apart", {1000, 1100}, true, false, 977, 1100},
        {"exactly 123 apart is not yet enough", {0, 123}, false, false, 0, 123},
        {"right crossed over the left", {500, 400}, false, false, 500, 623},
        {"123.5 apart applies", {10, 133.5}, false, true, 10, 133.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom::TBars b = c.bars;
        EXPECT_EQ(Zoom::DragBar(b, c.leftMoved), c.apply);
        EXPECT_DOUBLE_EQ(b.Left, c.left);
        EXPECT_DOUBLE_EQ(b.Right, c.right);
    }
    const Zoom::TWindow w = Zoom::WindowOf({-3.7, 2000.9});
    EXPECT_EQ(w.First, -3); // toward zero
    EXPECT_EQ(w.Last, 2000);
}

TEST(ZoomFactor, InAndOutAroundTheCursorSample)
{
    struct Case {
        const char* name;
        bool in;
        double width;
        int factor, centre, first, last;
    } cases[] = {
        {"+2x on 100 gives the 62 minimum", true, 100, 2, 500, 469, 531},
        {"+2x on 1000", true, 1000, 2, 5000, 4750, 5250},
        {"+4x on 1000", true, 1000, 4, 5000, 4875, 5125},
        {"+4x on 200 also gives 62", true, 200, 4, 100, 69, 131},
        {"+2x on an odd width truncates", true, 1001.9, 2, 0, -250, 250},
        {"-4x near the start reaches before 0", false, 1000, 4, 50, -1950, 2050},
        {"-2x", false, 1000, 2, 3000, 2000, 4000},
        {"-2x on 62.5 truncates the product", false, 62.5, 2, 100, 38, 162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Zoom::TWindow w = c.in ? Zoom::ZoomIn(c.width, c.factor, c.centre) : Zoom::ZoomOut(c.width, c.factor, c.centre);
        EXPECT_EQ(w.First, c.first);
        EXPECT_EQ(w.Last, c.last);
    }
}

TEST(ZoomFactor, ZoomingOutManyTimesStopsAtTwoToThe30)
{
    double width = 1000;
    Zoom::TWindow w;
    for (int press = 0; press < 100; ++press) {
        w = Zoom::ZoomOut(width, 2, 1000);
        width = double(w.Last) - double(w.First);
    }
    EXPECT_EQ(int64_t(w.Last) - int64_t(w.First), Zoom::MaxZoomWidth);
    EXPECT_EQ(w.First, 1000 - (1 << 29));
    // Even an absurd width from a chart and a centre far out stay inside int.
    const Zoom::TWindow far = Zoom::ZoomOut(1e300, 4, std::numeric_limits<int>::max());
    EXPECT_EQ(far.Last, std::numeric_limits<int>::max());
    const Zoom::TWindow nan = Zoom::ZoomIn(std::numeric_limits<double>::quiet_NaN(), 2, 10);
    EXPECT_EQ(nan.Last - nan.First, 62);
}

TEST(ZoomScroll, StepsHomeAndEnd)
{
    const double step = Zoom::ScrollStep(5);
    EXPECT_DOUBLE_EQ(step, 305.17578125);
    const Zoom::TBars right = Zoom::Scrolled({1000, 2000}, step);
    EXPECT_DOUBLE_EQ(right.Left, 1305.17578125);
    EXPECT_DOUBLE_EQ(right.Right, 2305.17578125);
    const Zoom::TBars home = Zoom::AtStart(right);
    EXPECT_DOUBLE_EQ(home.Left, 0);
    EXPECT_DOUBLE_EQ(home.Right, 1000);
    const Zoom::TBars end = Zoom::AtEnd({1000, 2000}, 5000);
    EXPECT_DOUBLE_EQ(end.Left, 4000);
    EXPECT_DOUBLE_EQ(end.Right, 5000);
    // Left past the start is allowed; Home brings it back.
    Zoom::TBars b{100, 1100};
    for (int i = 0; i < 3; ++i)
        b = Zoom::Scrolled(b, -step);
    EXPECT_LT(b.Left, 0);
    EXPECT_DOUBLE_EQ(Zoom::AtStart(b).Left, 0);
    EXPECT_DOUBLE_EQ(Zoom::AtStart(b).Right, 1000);
    EXPECT_EQ(Zoom::Centre(1000, 2001), 1500);
    EXPECT_EQ(Zoom::Centre(-101, 0), -50);
}

TEST(ZoomCursor, SampleUnderTheMouse)
{
    struct Case {
        const char* name;
        bool inPlot;
        int n;
        double x;
        int sample;
    } cases[] = {
        {"2.5 rounds to even", true, 100, 2.5, 2},
        {"3.5 rounds to even", true, 100, 3.5, 4},
        {"0.3 is sample 1", true, 100, 0.3, 1},
        {"0 is sample 1", true, 100, 0, 1},
        {"N itself", true, 100, 100, 100},
        {"past N", true, 100, 100.01, -1},
        {"before 0", true, 100, -0.01, -1},
        {"on the rim", false, 100, 50, -1},
        {"a run of one sample", true, 1, 0.5, -1},
        {"not a number", true, 100, std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Zoom::CursorSample(c.inPlot, c.n, c.x), c.sample);
    }
}

TEST(ZoomCursor, TextsOfTheCursorRow)
{
    FormatSettings() = TFormatSettings{};
    const int n = 2000;
    std::vector<uint8_t> bytes(std::size_t(n) * 8);
    for (int s = 0; s < n; ++s) {
        const int16_t v[4] = {int16_t(30 + s % 7), int16_t(700 + s % 100), int16_t(s % 50), int16_t(-20)};
        std::memcpy(bytes.data() + std::size_t(s) * 8, v, 8);
    }
    TIntMatrix data(4, 1);
    TVector power(1);
    RunVectors::Fill(bytes.data(), n, data, power);
    TVector imp(n);
    for (int s = 1; s <= n; ++s)
        imp[s] = 1234.25 + s;
    std::array<QString, Channels::Count> row;
    Zoom::CursorTexts(data, power, imp, 1000, row);
    EXPECT_EQ(row[Channels::Temperature], QString::number(data(1, 1000)));
    EXPECT_EQ(row[Channels::Voltage], QString::number(data(2, 1000)));
    EXPECT_EQ(row[Channels::Throttle], QString::number(data(4, 1000)));
    EXPECT_EQ(row[Channels::Time], "16"); // 16.384 s
    EXPECT_EQ(row[Channels::Impedance], "2,234.3");
    EXPECT_EQ(row[Channels::Power], FormatFloat(",0.00", power[1000]));
    EXPECT_EQ(Zoom::CursorTimeText(100000), "1638"); // no thousands separator
    Zoom::CursorTexts(data, power, imp, -1, row);
    for (const QString& t : row)
        EXPECT_EQ(t, "n/a");
    Zoom::CursorTexts(data, power, imp, n + 1, row);
    EXPECT_EQ(row[Channels::Voltage], "n/a");
}

TEST(ZoomStrip, HitTestSkipsTheLastMarkerAndCirclesOutsideThePlot)
{
    // Circles of radius 5 at window-x 30 (left of the plot), 100, 200, 300 (the last marker).
    const std::vector<int> x = {30, 100, 200, 300};
    struct Case {
        const char* name;
        int mouse, hit;
    } cases[] = {
        {"centre of the second circle", 100, 1},
        {"its left edge", 95, 1},
        {"its right edge", 105, 1},
        {"just outside", 106, -1},
        {"a circle left of the plot is not drawn", 30, -1},
        {"the last marker opens no lap", 300, -1},
        {"third", 198, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Zoom::StripHit(x, c.mouse, 5, 40, 1000), c.hit);
    }
    EXPECT_EQ(Zoom::StripHit({}, 0, 5, 0, 100), -1);
    EXPECT_EQ(Zoom::LapHint(0, {"12.5", "13.0"}), "Lap 1 - 12.5 sec");
    EXPECT_EQ(Zoom::LapHint(1, {"12.5", "13.0"}), "Lap 2 - 13.0 sec");
}

} // namespace
