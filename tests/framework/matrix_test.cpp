#include "framework/Matrix.h"

#include <gtest/gtest.h>

namespace {

TVector MakeVector(std::initializer_list<double> values)
{
    TVector v(int(values.size()));
    int i = 1;
    for (double x : values)
        v[i++] = x;
    return v;
}

TEST(VectorTest, RangesClampToTheElementsAndExchangeReversedBounds)
{
    const TVector v = MakeVector({5, -3, 8, 0, 2});
    struct Case { int low, high; double min, max, sum; };
    const Case cases[] = {
        {1, 5, -3, 8, 12}, {2, 4, -3, 8, 5}, {4, 2, -3, 8, 5}, {0, 100, -3, 8, 12},
        {100, 0, -3, 8, 12}, {-5, -1, 5, 5, 5}, {9, 7, 2, 2, 2}, {3, 3, 8, 8, 8}, {5, 1, -3, 8, 12},
    };
    for (const Case& c : cases) {
        double mn = 0, mx = 0;
        ASSERT_TRUE(v.MinMax(c.low, c.high, mn, mx)) << c.low << ".." << c.high;
        EXPECT_EQ(mn, c.min) << c.low << ".." << c.high;
        EXPECT_EQ(mx, c.max) << c.low << ".." << c.high;
        EXPECT_EQ(v.Sum(c.low, c.high), c.sum) << c.low << ".." << c.high;
    }
}

TEST(VectorTest, MeanIsSumByCountAndVarianceFollowsThePacksRule)
{
    struct Case { std::vector<double> values; int low, high; double mean, variance; };
    const Case cases[] = {
        {{2, 4, 4, 4, 5, 5, 7, 9}, 1, 8, 5.0, 32.0 / 7.0},
        {{2, 4, 4, 4, 5, 5, 7, 9}, 8, 1, 5.0, 32.0 / 7.0},
        {{1, 2, 3}, 1, 3, 2.0, 1.0},
        {{10, 20, 60}, 1, 3, 30.0, 700.0},
        {{3, 7}, 1, 2, 5.0, 1.0}, // one or two elements: exactly 1.0
        {{42}, 1, 1, 42.0, 1.0},
        {{1, 100, 3}, 0, 1, 1.0, 1.0},
        {{0.1, 0.1, 0.1, 0.1, 0.1}, 1, 5, 0.1, 0.0}, // never below zero from rounding
    };
    for (const Case& c : cases) {
        TVector v(int(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            v[int(i) + 1] = c.values[i];
        double mean = -1, variance = -1;
        ASSERT_TRUE(v.MeanVar(c.low, c.high, mean, variance));
        EXPECT_DOUBLE_EQ(mean, c.mean) << c.values.size() << " values";
        EXPECT_NEAR(variance, c.variance, 1e-12) << c.values.size() << " values";
        EXPECT_GE(variance, 0.0);
    }
}

TEST(VectorTest, EmptyVectorHasNoStatistics)
{
    TIntVector v(0);
    int32_t mn = 7, mx = 7;
    double mean = 7, var = 7, q1, q2, q3;
    EXPECT_FALSE(v.MinMax(1, 1, mn, mx));
    EXPECT_FALSE(v.MeanVar(1, 1, mean, var));
    EXPECT_FALSE(v.Quartiles(1, 1, q1, q2, q3));
    EXPECT_EQ(v.Sum(1, 1), 0.0);
    EXPECT_EQ(mn, 7);
    EXPECT_EQ(v.Elem(1), 0);
    v.SetElem(1, 5); // ignored
    EXPECT_EQ(v.NrOfElem(), 0);
}

TEST(VectorTest, IntegerVectorAndOneBasedAccess)
{
    TIntVector v(40);
    EXPECT_EQ(v.NrOfElem(), 40);
    v.Fill(3);
    v[1] = -2147483647 - 1;
    v[40] = 2147483647;
    v.SetElem(41, 9); // out of range: ignored
    v.SetElem(0, 9);
    EXPECT_EQ(v.Data()[0], v[1]);
    EXPECT_EQ(v.Data()[39], v[40]);
    EXPECT_EQ(v.Elem(41), 0);
    int32_t mn, mx;
    ASSERT_TRUE(v.MinMax(1, 40, mn, mx));
    EXPECT_EQ(mn, -2147483647 - 1);
    EXPECT_EQ(mx, 2147483647);
    EXPECT_EQ(v.Sum(1, 40), -1.0 + 38 * 3); // sums in double: no 32-bit overflow
}

TEST(QuartilesTest, InterpolateBetweenSortedValues)
{
    struct Case { std::vector<double> values; double q1, q2, q3; };
    const Case cases[] = {
        {{7, 1, 3, 5}, 2.5, 4.0, 5.5},       // m = 3
        {{3, 1, 2}, 1.5, 2.0, 2.5},          // m = 2
        {{9, 1, 5, 3, 7}, 3.0, 5.0, 7.0},    // m = 4: every quartile is a value
        {{4}, 4.0, 4.0, 4.0},
        {{2, 8}, 3.5, 5.0, 6.5},
        {{5, 5, 1, 5}, 4.0, 5.0, 5.0},
    };
    for (const Case& c : cases) {
        TVector v(int(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            v[int(i) + 1] = c.values[i];
        double q1, q2, q3;
        ASSERT_TRUE(v.Quartiles(int(c.values.size()), 1, q1, q2, q3));
        EXPECT_DOUBLE_EQ(q1, c.q1) << c.values.size();
        EXPECT_DOUBLE_EQ(q2, c.q2) << c.values.size();
        EXPECT_DOUBLE_EQ(q3, c.q3) << c.values.size();
    }
}

// 4 columns x 5 rows, cell (c, r) = 10 c + r.
TIntMatrix MakeMatrix()
{
    TIntMatrix m(4, 5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c)
            m(c, r) = 10 * c + r;
    return m;
}

TEST(MatrixTest, LayoutIsRowMajorAndOneBased)
{
    TIntMatrix m = MakeMatrix();
    EXPECT_EQ(m.NrOfColumns(), 4);
    EXPECT_EQ(m.NrOfRows(), 5);
    EXPECT_EQ(m.Data()[0], 11);
    EXPECT_EQ(m.Data()[3], 41);        // row 1, column 4
    EXPECT_EQ(m.Data()[2 * 4 + 1], 23); // row 3, column 2
    EXPECT_EQ(m.Elem(5, 1), 0);
    EXPECT_EQ(m.Elem(1, 6), 0);
    m.SetElem(0, 1, 99);
    EXPECT_EQ(m(1, 1), 11);
    m.Resize(2, 3);
    EXPECT_EQ(m(2, 3), 0);
}

TEST(MatrixTest, BlockStatisticsClampAndExchangeBounds)
{
    const TIntMatrix m = MakeMatrix();
    struct Case { int lc, lr, hc, hr; int32_t min, max; double mean, sum; };
    const Case cases[] = {
        {4, 2, 4, 4, 42, 44, 43.0, 129},   // one column, rows 2..4
        {4, 4, 4, 2, 42, 44, 43.0, 129},   // reversed rows
        {9, 0, 9, 99, 41, 45, 43.0, 215},  // column clamped to 4, rows to 1..5
        {1, 1, 4, 5, 11, 45, 28.0, 560},   // everything
        {3, 5, 2, 5, 25, 35, 30.0, 60},    // reversed columns
        {0, 0, 0, 0, 11, 11, 11.0, 11},    // both bounds below: the first cell
    };
    for (const Case& c : cases) {
        int32_t mn, mx;
        double mean, var;
        ASSERT_TRUE(m.MinMax(c.lc, c.lr, c.hc, c.hr, mn, mx));
        ASSERT_TRUE(m.MeanVar(c.lc, c.lr, c.hc, c.hr, mean, var));
        EXPECT_EQ(mn, c.min) << c.lc << "," << c.lr << " " << c.hc << "," << c.hr;
        EXPECT_EQ(mx, c.max) << c.lc << "," << c.lr << " " << c.hc << "," << c.hr;
        EXPECT_DOUBLE_EQ(mean, c.mean) << c.lc << "," << c.lr << " " << c.hc << "," << c.hr;
        EXPECT_EQ(m.Sum(c.lc, c.lr, c.hc, c.hr), c.sum) << c.lc << "," << c.lr << " " << c.hc << "," << c.hr;
    }
}

TEST(MatrixTest, SampleVarianceAndMedianOfAColumn)
{
    TIntMatrix m(4, 8);
    const int throttle[] = {2, 4, 4, 4, 5, 5, 7, 9};
    for (int r = 1; r <= 8; ++r)
        m(4, r) = throttle[r - 1];
    double mean, var;
    ASSERT_TRUE(m.MeanVar(4, 1, 4, 8, mean, var));
    EXPECT_DOUBLE_EQ(mean, 5.0);
    EXPECT_DOUBLE_EQ(var, 32.0 / 7.0);
    ASSERT_TRUE(m.MeanVar(4, 3, 4, 3, mean, var));
    EXPECT_EQ(var, 0.0);
    double q1, q2, q3;
    ASSERT_TRUE(m.Quartiles(4, 8, 4, 1, q1, q2, q3)); // 8 values, m = 7: between s[3] and s[4]
    EXPECT_DOUBLE_EQ(q2, 4.5);
    EXPECT_DOUBLE_EQ(q1, 4.0);  // s[1] + 3/4 (s[2] - s[1])
    EXPECT_DOUBLE_EQ(q3, 5.5);  // s[5] + 1/4 (s[6] - s[5])
    ASSERT_TRUE(m.Quartiles(4, 6, 4, 99, q1, q2, q3)); // rows 6..8: 5, 7, 9
    EXPECT_DOUBLE_EQ(q2, 7.0);
}

TEST(MatrixTest, EmptyMatrixHasNoStatistics)
{
    TIntMatrix m(0, 3);
    int32_t mn, mx;
    double mean, var, q1, q2, q3;
    EXPECT_FALSE(m.MinMax(1, 1, 1, 1, mn, mx));
    EXPECT_FALSE(m.MeanVar(1, 1, 1, 1, mean, var));
    EXPECT_FALSE(m.Quartiles(1, 1, 1, 1, q1, q2, q3));
    EXPECT_EQ(m.Sum(1, 1, 1, 1), 0.0);
}

} // namespace
