// What the run loader derives from samples: matrix, power, zoom window, section markers.
#include "viewer/core/RunVectors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RunVectors, FillsMatrixAndPowerFromRecordBytes)
{
    // Two records, little-endian int16: (-36, 840, 150, -100) and (900, 700, -5, 100).
    const std::vector<uint8_t> bytes = {0xDC, 0xFF, 0x48, 0x03, 0x96, 0x00, 0x9C, 0xFF,
                                        0x84, 0x03, 0xBC, 0x02, 0xFB, 0xFF, 0x64, 0x00};
    TIntMatrix m(4, 1);
    TVector p(1);
    RunVectors::Fill(bytes.data(), 2, m, p);
    ASSERT_EQ(m.NrOfRows(), 2);
    ASSERT_EQ(p.NrOfElem(), 2);
    const int expected[2][4] = {{-36, 840, 150, -100}, {900, 700, -5, 100}};
    for (int s = 1; s <= 2; ++s)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(m(c, s), expected[s - 1][c - 1]);
    EXPECT_DOUBLE_EQ(p[1], 1260.0);
    EXPECT_DOUBLE_EQ(p[2], -35.0);
}

TEST(RunVectors, LargestProductDoesNotOverflow)
{
    const std::vector<uint8_t> bytes = {0, 0, 0x00, 0x80, 0x00, 0x80, 0, 0}; // -32768 x -32768
    TIntMatrix m;
    TVector p;
    RunVectors::Fill(bytes.data(), 1, m, p);
    EXPECT_DOUBLE_EQ(p[1], 10737418.24);
}

TEST(RunVectors, NoSamplesLeavesOneRow)
{
    TIntMatrix m(4, 10);
    TVector p(10);
    RunVectors::Fill(nullptr, 0, m, p);
    EXPECT_EQ(m.NrOfRows(), 1);
    EXPECT_EQ(p.NrOfElem(), 1);
}

TEST(RunVectors, ARefillKeepsNothingOfTheRunBefore)
{
    // The fill sizes without zeroing: what it does not write would show the earlier run.
    const std::vector<uint8_t> three = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0};
    const std::vector<uint8_t> two = {0xFF, 0xFF, 20, 0, 30, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0xF6, 0xFF};
    TIntMatrix m;
    TVector p;
    RunVectors::Fill(three.data(), 3, m, p);
    RunVectors::Fill(two.data(), 2, m, p);
    ASSERT_EQ(m.NrOfRows(), 2);
    ASSERT_EQ(p.NrOfElem(), 2);
    const int expected[2][4] = {{-1, 20, 30, 0}, {7, 0, 0, -10}};
    for (int s = 1; s <= 2; ++s)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(m(c, s), expected[s - 1][c - 1]) << "sample " << s << " column " << c;
    EXPECT_DOUBLE_EQ(p[1], 6.0);
    EXPECT_DOUBLE_EQ(p[2], 0.0);
    // No samples: one row of zeros, not the first row of the run before.
    RunVectors::Fill(nullptr, 0, m, p);
    ASSERT_EQ(m.NrOfRows(), 1);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(m(c, 1), 0) << "column " << c;
    EXPECT_EQ(p[1], 0.0);
}

TEST(RunVectors, InitialZoomWindow)
{
    struct Case {
        int rows, first, last;
    } cases[] = {{1, 0, 1}, {5, 0, 4}, {10, 1, 9}, {1000, 100, 900}};
    for (const Case& c : cases) {
        RunVectors::TZoomWindow z = RunVectors::InitialZoom(c.rows);
        EXPECT_EQ(z.First, c.first) << c.rows;
        EXPECT_EQ(z.Last, c.last) << c.rows;
    }
}

TEST(RunVectors, InitialSectionMarkers)
{
    struct Case {
        int markers, left, right;
    } cases[] = {{0, 1, 2}, {1, 1, 2}, {2, 1, 2}, {7, 1, 7}};
    for (const Case& c : cases) {
        RunVectors::TSectionMarkers m = RunVectors::InitialSectionMarkers(c.markers);
        EXPECT_EQ(m.Left, c.left);
        EXPECT_EQ(m.Right, c.right);
    }
}

} // namespace
