// Evaluation-section range and the statistics texts of the read-out grid.
#include "framework/Formats.h"
#include "viewer/core/RunVectors.h"
#include "viewer/core/Section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct SectionTest : ::testing::Test {
    void SetUp() override { FormatSettings() = TFormatSettings{}; }
};

// A run of n samples: throttle -1, 0, 1, 2, ... repeating over 4 values, known voltages.
struct TestRun {
    TIntMatrix data{4, 1};
    TVector power{1};
    TVector impedance{1};
    explicit TestRun(int n)
    {
        std::vector<uint8_t> bytes(std::size_t(n) * 8);
        for (int s = 0; s < n; ++s) {
            int16_t v[4] = {int16_t(20 + s), int16_t(700 + s), int16_t(10 * (s % 3)), int16_t(s % 4 - 1)};
            std::memcpy(bytes.data() + std::size_t(s) * 8, v, 8);
        }
        RunVectors::Fill(bytes.data(), n, data, power);
        impedance.Resize(n);
        for (int s = 1; s <= n; ++s)
            impedance[s] = s * 0.5;
    }
};

TEST_F(SectionTest, RangeFollowsTheMarkerCount)
{
    struct Case {
        std::vector<int> positions;
        int left, right, first, last;
    } cases[] = {
        {{}, 1, 2, 1, 1001},
        {{300}, 1, 2, 300, 1001},
        {{100, 200}, 1, 2, 100, 200},
        {{50, 100, 200, 400}, 2, 4, 100, 400},
        // Out-of-run positions stay as stored: the statistics clip them, not the range.
        {{-5, 5000}, 1, 2, -5, 5000},
    };
    for (const Case& c : cases) {
        Section::TRange r = Section::Range(1000, c.positions, c.left, c.right);
        EXPECT_EQ(r.First, c.first);
        EXPECT_EQ(r.Last, c.last);
    }
}

TEST_F(SectionTest, DurationAndTimeTexts)
{
    struct Case {
        double samples;
        const char* text;
    } cases[] = {
        {4000, "01:05"},   // 65.536 s
        {100, "00:01"},    // 1.6384 s
        {366211, "100:00"}, // just over 100 minutes
        {0, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Section::DurationText(c.samples), QString::fromLatin1(c.text)) << c.samples;
    FormatSettings().TimeSeparator = '.';
    EXPECT_EQ(Section::DurationText(4000), QStringLiteral("01.05"));
    EXPECT_EQ(Section::TimeText(100), QStringLiteral("2"));
    EXPECT_EQ(Section::TimeText(200), QStringLiteral("3"));
    EXPECT_EQ(Section::TimeText(1), QStringLiteral("0"));
    EXPECT_EQ(Section::TimeText(1000000), QStringLiteral("16,384"));
}

TEST_F(SectionTest, StatisticsOfAKnownSection)
{
    TestRun run(1000);
    TReadoutTexts t;
    InitReadoutTexts(t);
    // Samples 100..199: temperature 119..218, voltage 799..898, throttle cycles -1,0,1,2.
    ASSERT_TRUE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(1000, {100, 200}, 1, 2), t));
    EXPECT_EQ(t[RowMin][Channels::Temperature], "119");
    EXPECT_EQ(t[RowMax][Channels::Temperature], "218");
    EXPECT_EQ(t[RowMean][Channels::Temperature], "169"); // 168.5 rounds away from zero
    EXPECT_EQ(t[RowMin][Channels::Voltage], "799");
    EXPECT_EQ(t[RowMax][Channels::Voltage], "898");
    EXPECT_EQ(t[RowMin][Channels::Throttle], "-1");
    EXPECT_EQ(t[RowMax][Channels::Throttle], "2");
    EXPECT_EQ(t[RowTotal][Channels::Throttle], "50"); // values 1 and 2: half of the section
    EXPECT_EQ(t[RowMin][Channels::Current], "0");
    EXPECT_EQ(t[RowMax][Channels::Current], "20");
    // Power = V x I / 100: the largest is at sample 197 (s-1 = 196, current 10*(196%3)=10)...
    double maxPower = 0;
    for (int s = 100; s <= 199; ++s)
        maxPower = std::max(maxPower, run.power[s]);
    EXPECT_EQ(t[RowMax][Channels::Power], FormatFloat(",0.00", maxPower));
    EXPECT_EQ(t[RowMin][Channels::Power], "0.00");
    EXPECT_EQ(t[RowMin][Channels::Impedance], "50.00");
    EXPECT_EQ(t[RowMax][Channels::Impedance], "99.50");
    EXPECT_EQ(t[RowMean][Channels::Impedance], "74.8"); // 74.75
    EXPECT_EQ(t[RowMin][Channels::Time], "2");
    EXPECT_EQ(t[RowMax][Channels::Time], "3");
    EXPECT_EQ(t[RowTotal][Channels::Time], "00:01");
    // Cells the grid never fills stay empty.
    EXPECT_EQ(t[RowMean][Channels::Time], "");
    for (int c : {Channels::Temperature, Channels::Voltage, Channels::Current, Channels::Power, Channels::Impedance})
        EXPECT_EQ(t[RowTotal][c], "") << c;
    EXPECT_EQ(t[RowCursor][Channels::Voltage], "n/a");
}

TEST_F(SectionTest, WholeRunAndOneMarker)
{
    TestRun run(4000);
    TReadoutTexts t;
    InitReadoutTexts(t);
    ASSERT_TRUE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(4000, {}, 1, 2), t));
    EXPECT_EQ(t[RowMin][Channels::Time], "0");
    EXPECT_EQ(t[RowMax][Channels::Time], "66"); // 4001 x 16.384 ms = 65.55 s
    EXPECT_EQ(t[RowTotal][Channels::Time], "01:05");
    EXPECT_EQ(t[RowMax][Channels::Temperature], "4019");
    EXPECT_EQ(t[RowMin][Channels::Temperature], "20");

    ASSERT_TRUE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(4000, {3001}, 1, 2), t));
    EXPECT_EQ(t[RowMin][Channels::Temperature], "3020");
    EXPECT_EQ(t[RowMax][Channels::Temperature], "4019");
    EXPECT_EQ(t[RowTotal][Channels::Time], "00:16"); // 1000 samples
}

TEST_F(SectionTest, ThrottleTotalAtItsBounds)
{
    for (int throttle : {0, -20, 1, 100}) {
        TIntMatrix data(4, 10);
        for (int s = 1; s <= 10; ++s)
            data(4, s) = throttle;
        TVector p(10), z(10);
        TReadoutTexts t;
        InitReadoutTexts(t);
        ASSERT_TRUE(Section::ComputeTexts(data, p, z, Section::Range(10, {}, 1, 2), t));
        EXPECT_EQ(t[RowTotal][Channels::Throttle], throttle >= 1 ? "100" : "0") << throttle;
    }
}

TEST_F(SectionTest, SectionsWithoutSamplesShowNotAvailable)
{
    TestRun run(500);
    const std::vector<std::vector<int>> sections = {
        {120, 120},   // both section markers on one sample
        {600, 700},   // beyond the run
        {-40, 0},     // before the run
    };
    for (const auto& positions : sections) {
        TReadoutTexts t;
        InitReadoutTexts(t);
        for (auto& row : t)
            for (QString& s : row)
                if (!s.isEmpty())
                    s = "stale";
        ASSERT_TRUE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(500, positions, 1, 2), t));
        for (int row : {RowMin, RowMax, RowMean})
            for (int c : {Channels::Temperature, Channels::Voltage, Channels::Current, Channels::Throttle,
                          Channels::Power, Channels::Impedance})
                EXPECT_EQ(t[row][c], "n/a") << positions[0] << " row " << row << " channel " << c;
        // Outside the run a section holds no sample, so no time and no time on throttle.
        EXPECT_EQ(t[RowTotal][Channels::Throttle], "n/a") << positions[0];
        EXPECT_EQ(t[RowTotal][Channels::Time], "00:00") << positions[0];
    }
}

TEST_F(SectionTest, ExtremePositionsGiveTheStatisticsOfTheRun)
{
    // 500 samples: 8.192 s, temperature 20..519, throttle on half of them.
    TestRun run(500);
    const struct Case {
        const char* name;
        std::vector<int> positions;
        const char *minTemperature, *maxTemperature, *duration, *throttle, *minTime, *maxTime;
    } cases[] = {
        {"both two billion away", {-2000000000, 2000000000}, "20", "519", "00:08", "50", "-32,768,000", "32,768,000"},
        {"the int range", {INT32_MIN, INT32_MAX}, "20", "519", "00:08", "50", "-35,184,372", "35,184,372"},
        {"far before to 101", {-2000000000, 101}, "20", "119", "00:01", "50", "-32,768,000", "2"},
        {"401 to far after", {401, 2000000000}, "420", "519", "00:01", "50", "7", "32,768,000"},
        {"both far after", {2000000000, 2000000001}, "n/a", "n/a", "00:00", "n/a", "32,768,000", "32,768,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReadoutTexts t;
        InitReadoutTexts(t);
        ASSERT_TRUE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(500, c.positions, 1, 2), t));
        EXPECT_EQ(t[RowMin][Channels::Temperature], c.minTemperature);
        EXPECT_EQ(t[RowMax][Channels::Temperature], c.maxTemperature);
        EXPECT_EQ(t[RowTotal][Channels::Time], c.duration);
        EXPECT_EQ(t[RowTotal][Channels::Throttle], c.throttle);
        EXPECT_EQ(t[RowMin][Channels::Time], c.minTime);
        EXPECT_EQ(t[RowMax][Channels::Time], c.maxTime);
    }
}

TEST_F(SectionTest, SectionPartlyOutsideTheRunReadsOnlyItsSamples)
{
    TestRun run(500);
    TReadoutTexts t;
    InitReadoutTexts(t);
    ASSERT_TRUE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(500, {451, 900}, 1, 2), t));
    EXPECT_EQ(t[RowMin][Channels::Temperature], "470");
    EXPECT_EQ(t[RowMax][Channels::Temperature], "519");
    EXPECT_EQ(t[RowMax][Channels::Time], "15"); // 900 x 16.384 ms: the stored position
}

TEST_F(SectionTest, OneSampleKeepsTheInitialTexts)
{
    TestRun run(1);
    TReadoutTexts t;
    InitReadoutTexts(t);
    TReadoutTexts before = t;
    EXPECT_FALSE(Section::ComputeTexts(run.data, run.power, run.impedance, Section::Range(1, {}, 1, 2), t));
    EXPECT_EQ(t, before);
    EXPECT_EQ(t[RowMin][Channels::Voltage], "n/a");
    EXPECT_EQ(t[RowTotal][Channels::Throttle], "n/a");
    EXPECT_EQ(t[RowTotal][Channels::Time], "n/a");
}

// The texts a plain scan of each channel on its own gives, as the grid shows them.
TReadoutTexts PlainScanTexts(const TestRun& run, int first, int last, bool power, bool impedance)
{
    TReadoutTexts t;
    InitReadoutTexts(t);
    const double rows = last - first + 1;
    for (int c = 1; c <= 4; ++c) {
        int32_t mn = run.data(c, first), mx = mn;
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            mn = std::min(mn, run.data(c, s));
            mx = std::max(mx, run.data(c, s));
            sum += run.data(c, s);
        }
        t[RowMin][c - 1] = QString::number(mn);
        t[RowMax][c - 1] = QString::number(mx);
        t[RowMean][c - 1] = FormatFloat(",0", sum / rows);
    }
    auto vector = [&](const TVector& v, bool present, int ch, const char* meanPattern) {
        if (!present)
            return;
        double mn = v[first], mx = mn, sum = 0;
        for (int s = first; s <= last; ++s) {
            mn = std::min(mn, v[s]);
            mx = std::max(mx, v[s]);
            sum += v[s];
        }
        t[RowMin][ch] = FormatFloat(",0.00", mn);
        t[RowMax][ch] = FormatFloat(",0.00", mx);
        t[RowMean][ch] = FormatFloat(meanPattern, sum / rows);
    };
    vector(run.power, power, Channels::Power, ",0.00");
    vector(run.impedance, impedance, Channels::Impedance, ",0.0");
    return t;
}

TEST_F(SectionTest, OnePassGivesEachChannelsPlainScanWhicheverVectorsCoverTheSection)
{
    // Samples whose extremes sit at the section's first and last rows, in different channels.
    TestRun run(600);
    for (int s = 1; s <= 600; ++s) {
        run.data(1, s) = (s * 37) % 101 - 50;
        run.data(2, s) = 1000 - s;
        run.data(3, s) = (s * 13) % 17;
        run.power[s] = std::sin(s * 0.1) * 250.0;
        run.impedance[s] = (s % 7) * 0.3 + s * 0.001;
    }
    const struct Case {
        const char* name;
        int powerLength, impedanceLength; // a vector shorter than the section shows "n/a" alone
        int first, last;
    } cases[] = {
        {"whole run", 600, 600, 1, 600},
        {"from the first sample", 600, 600, 1, 250},
        {"to the last sample", 600, 600, 333, 600},
        {"one sample", 600, 600, 417, 417},
        {"power too short", 400, 600, 300, 500},
        {"impedance too short", 600, 450, 300, 500},
        {"both too short", 200, 100, 300, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVector power = run.power, impedance = run.impedance;
        power.Resize(c.powerLength);
        impedance.Resize(c.impedanceLength);
        for (int s = 1; s <= c.powerLength; ++s)
            power[s] = run.power[s];
        for (int s = 1; s <= c.impedanceLength; ++s)
            impedance[s] = run.impedance[s];
        TReadoutTexts t;
        InitReadoutTexts(t);
        ASSERT_TRUE(Section::ComputeTexts(run.data, power, impedance, Section::Range(600, {c.first, c.last + 1}, 1, 2), t));
        const TReadoutTexts want =
            PlainScanTexts(run, c.first, c.last, c.powerLength >= c.last, c.impedanceLength >= c.last);
        for (int row : {RowMin, RowMax, RowMean})
            for (int ch : {Channels::Temperature, Channels::Voltage, Channels::Current, Channels::Throttle,
                           Channels::Power, Channels::Impedance})
                EXPECT_EQ(t[row][ch], want[row][ch]) << "row " << row << " channel " << ch;
    }
}

TEST(ReadoutColumn, MapsChannelsToGridColumns)
{
    const int expected[] = {-1, 1, 2, 5, 3, 6, 4};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Channels::ReadoutColumn(c), expected[c]);
    EXPECT_EQ(Channels::ReadoutColumn(-1), -1);
    EXPECT_EQ(Channels::ReadoutColumn(7), -1);
}

} // namespace
