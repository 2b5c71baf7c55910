// The lap table's rows, totals and colouring against runs and marker positions built in code,
// with a capacity that counts the rows it is given.
#include "viewer/core/LapTable.h"

#include "framework/Formats.h"
#include "tests/support/RunBytes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace LapTable;

namespace {

// A run whose throttle column holds the values given, repeated to n samples.
TIntMatrix ThrottleRun(int n, const std::vector<int>& throttle = {50})
{
    TIntMatrix m(4, n);
    for (int s = 1; s <= n; ++s)
        m(4, s) = throttle[std::size_t(s - 1) % throttle.size()];
    return m;
}

struct CapacityCall {
    int first, last;
    bool operator==(const CapacityCall&) const = default;
};

struct LapTableTest : ::testing::Test {
    ScopedFormatSettings formats{TFormatSettings{}};
    std::vector<CapacityCall> calls;
    // mAh = number of rows first..last, so the fencepost shows in the text.
    TCapacity capacity = [this](int first, int last) {
        calls.push_back({first, last});
        return (long double)(last - first);
    };
    TResult Table(const TIntMatrix& m, const std::vector<int>& positions) { return Build(m, positions, capacity); }
};

TEST_F(LapTableTest, RowsAndTotalsFollowTheMarkerCount)
{
    const TIntMatrix m = ThrottleRun(500);
    const TResult none = Table(m, {});
    EXPECT_EQ(none.Count, 0);
    EXPECT_FALSE(none.ShowTotals);

    // One marker: a lap from it to the end of the run, and the same figures as totals.
    const TResult one = Table(m, {101});
    ASSERT_EQ(one.Count, 1);
    EXPECT_EQ(one.Texts[Time][0], "6.6"); // 400 samples
    EXPECT_EQ(one.Totals[Time], "00:06");
    EXPECT_EQ(one.Texts[Cap][0], "399");
    EXPECT_EQ(one.Totals[Cap], "399");
    EXPECT_EQ(calls, (std::vector<CapacityCall>{{101, 500}, {101, 500}}));
    for (Column c : {Time, Cap, Brake, Roll, Throttle, Full})
        EXPECT_EQ(CellColour(one, c, 0), Green) << c;

    // Two markers: the samples after the second belong to no lap.
    calls.clear();
    const TResult two = Table(m, {101, 223});
    ASSERT_EQ(two.Count, 1);
    EXPECT_EQ(two.Texts[Time][0], "2.0"); // 122 x 16.384 ms = 1.998848 s
    EXPECT_EQ(two.Texts[Throttle][0], "100.0");
    EXPECT_EQ(two.Totals[Time], "00:01");
    EXPECT_EQ(calls, (std::vector<CapacityCall>{{101, 222}, {101, 222}}));
}

TEST_F(LapTableTest, SharesCountTheThrottleOfEachSample)
{
    // 98 is full throttle and throttle, 97 only throttle, -1 brake, 0 roll.
    const TResult t = Table(ThrottleRun(9, {98, 97, -1, 0}), {1, 5, 9});
    ASSERT_EQ(t.Count, 2);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.Texts[Brake][row], "25.0");
        EXPECT_EQ(t.Texts[Roll][row], "25.0");
        EXPECT_EQ(t.Texts[Throttle][row], "50.0");
        EXPECT_EQ(t.Texts[Full][row], "25.0");
    }
    EXPECT_EQ(t.Totals[Full], "25.0");
}

TEST_F(LapTableTest, TotalsTruncateToWholeSecondsWithTheLocalesSeparator)
{
    TFormatSettings dotted;
    dotted.TimeSeparator = '.';
    ScopedFormatSettings local(dotted);
    const TResult t = Table(ThrottleRun(4000), {1, 2000, 3663}); // 3662 samples = 59.998208 s
    EXPECT_EQ(t.Totals[Time], "00.59");
    // The capacity of the whole range loses one row, not one a lap: not the laps' sum.
    EXPECT_EQ(t.Texts[Cap][0], "1,998");
    EXPECT_EQ(t.Texts[Cap][1], "1,662");
    EXPECT_EQ(t.Totals[Cap], "3,661");
}

TEST_F(LapTableTest, ColumnMinimaGreenMaximaRedTiesIncluded)
{
    // Laps of 100, 300, 100 and 200 samples: the two short ones are both green.
    const TResult t = Table(ThrottleRun(1000), {1, 101, 401, 501, 701});
    ASSERT_EQ(t.Count, 4);
    EXPECT_EQ(t.MinText[Time], "1.6");
    EXPECT_EQ(t.MaxText[Time], "4.9");
    const uint32_t expected[] = {Green, Red, Green, Black};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(CellColour(t, Time, row), expected[row]);
    }
    // Every lap at full throttle: min and max texts agree, all green.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(CellColour(t, Throttle, row), Green);
}

TEST_F(LapTableTest, ALapOfNoSamplesShowsZeroAndTakesNoPartInMinAndMax)
{
    const TResult t = Table(ThrottleRun(1000, {0, 100}), {1, 201, 201, 601});
    ASSERT_EQ(t.Count, 3);
    EXPECT_TRUE(t.Empty[1]);
    EXPECT_EQ(t.Texts[Time][1], "0.0");
    EXPECT_EQ(t.Texts[Cap][1], "0");
    for (Column c : {Brake, Roll, Throttle, Full})
        EXPECT_EQ(t.Texts[c][1], "n/a") << c;
    EXPECT_EQ(t.MinText[Time], "3.3");
    EXPECT_EQ(t.MaxText[Time], "6.6");
    EXPECT_EQ(CellColour(t, Time, 1), Black);
    EXPECT_EQ(t.Totals[Time], "00:09");
    // Two markers on one sample: no totals.
    const TResult same = Table(ThrottleRun(100), {50, 50});
    EXPECT_TRUE(same.ShowTotals);
    EXPECT_EQ(same.Totals[Time], "");
    EXPECT_EQ(same.Texts[Roll][0], "n/a");
}

TEST_F(LapTableTest, MarkerPositionsOutsideTheRunReadOnlyItsSamples)
{
    // A file's markers are not checked: before the first and past the last sample.
    const TResult t = Table(ThrottleRun(100, {100}), {-50, 50, 300});
    ASSERT_EQ(t.Count, 2);
    EXPECT_EQ(t.Texts[Throttle][0], "49.0"); // samples 1..49 of the 100 counted
    EXPECT_EQ(t.Texts[Throttle][1], "20.4"); // samples 50..100 of 250
    const TResult beyond = Table(ThrottleRun(100), {500});
    ASSERT_EQ(beyond.Count, 1);
    EXPECT_TRUE(beyond.Empty[0]);
    EXPECT_EQ(beyond.Totals[Time], "");
}

} // namespace
