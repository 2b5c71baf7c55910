// Number and duration texts, rounding and text-to-number conversions against fixed separators.
#include "framework/Formats.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Fixed separators for every case, put back afterwards.
class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = FormatSettings();
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        FormatSettings().TimeSeparator = ':';
    }
    void TearDown() override { FormatSettings() = m_saved; }

    TFormatSettings m_saved;
};

TEST_F(FormatsTest, FloatPatternsRoundHalvesAwayFromZero)
{
    struct Case { const char* pattern; double value; const char* expected; };
    const Case cases[] = {
        {",0", 0.5, "1"}, {",0", 1.5, "2"}, {",0", 2.5, "3"}, {",0", -0.5, "-1"}, {",0", -2.5, "-3"},
        {",0", 0.49, "0"}, {",0", -0.4, "0"}, {",0", 0.0, "0"}, {",0", -0.0, "0"},
        {",0", 999.5, "1,000"}, {",0", 1234567.0, "1,234,567"}, {",0", -1234.4, "-1,234"},
        {",0", 123456.0, "123,456"},
        {",0.0", 0.05, "0.1"}, {",0.0", 0.25, "0.3"}, {",0.0", -0.04, "0.0"}, {",0.0", 1234.56, "1,234.6"},
        {",0.00", 0.125, "0.13"}, {",0.00", -0.125, "-0.13"}, {",0.00", 0.375, "0.38"},
        // Stored just below their halves (1.00499999..., 2.67499999..., 0.99499999...).
        {",0.00", 1.005, "1.00"}, {",0.00", 2.675, "2.67"}, {",0.00", 0.995, "0.99"},
        // 0.035 is stored just above its half (0.03500000000000000333...), 0.015 just below.
        {",0.00", 0.035, "0.04"}, {",0.00", 0.015, "0.01"},
        // Sixteen significant digits and more print as the double holds them.
        {"0", 1234567890123456.0, "1234567890123456"}, {",0", 1234567890123456.0, "1,234,567,890,123,456"},
        {",0", 1e15 + 0.5, "1,000,000,000,000,001"}, {",0.0", 99999999999.95, "99,999,999,999.9"},
        {",0", 9007199254740993.0, "9,007,199,254,740,992"}, {",0.00", 0.1 + 0.2, "0.30"},
        {",0.00", -1.999, "-2.00"}, {",0.00", 1234567.891, "1,234,567.89"}, {",0.00", 0.001, "0.00"},
        {"0.00", 1234.5, "1234.50"}, {"0", 1234.5, "1235"},
        {",0", 1e20, "100,000,000,000,000,000,000"},
        {",0.00", 1.5e300, nullptr}, {",0.00", 5e307, nullptr}, {",0.00", -1.7e308, nullptr},
    };
    for (const Case& c : cases) {
        QString text = FormatFloat(c.pattern, c.value);
        if (c.expected) {
            EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.pattern << " " << c.value;
        } else {
            // Huge values: plain digits with separators and two decimals, never "inf".
            QString plain = text;
            plain.remove(',').remove('-');
            EXPECT_TRUE(plain.endsWith(".00")) << qPrintable(text);
            plain.chop(3);
            EXPECT_EQ(plain.size(), int(std::floor(std::log10(std::fabs(c.value)))) + 1) << qPrintable(text);
            for (QChar ch : plain)
                EXPECT_TRUE(ch.isDigit()) << qPrintable(text);
            EXPECT_EQ(text.startsWith('-'), c.value < 0);
        }
    }
}

TEST_F(FormatsTest, FloatUsesTheSeparatorsOfTheSettings)
{
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    EXPECT_EQ(FormatFloat(",0.00", 1234567.891), "1.234.567,89");
    EXPECT_EQ(FormatFloat(",0", 1234.0), "1.234");
    EXPECT_EQ(FormatFloat("0.0", 1234.25), "1234,3");
    FormatSettings().ThousandSeparator = QChar(0x00A0);
    FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(FormatFloat(",0.0", -9876.54), QString::fromUtf8("-9\u00A0876.5"));
}

TEST_F(FormatsTest, FloatOfNonFiniteValues)
{
    EXPECT_EQ(FormatFloat(",0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat(",0", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat(",0", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(RoundingTest, RoundIsHalfToEvenAndTruncIsTowardZero)
{
    struct Case { double value; int64_t round; int64_t trunc; };
    const Case cases[] = {
        {0.5, 0, 0}, {1.5, 2, 1}, {2.5, 2, 2}, {3.5, 4, 3}, {-0.5, 0, 0}, {-1.5, -2, -1}, {-2.5, -2, -2},
        {0.4999999999999999, 0, 0}, {2.5000000001, 3, 2}, {-2.7, -3, -2}, {-2.2, -2, -2},
        {1e15 + 0.5, 1000000000000000, 1000000000000000}, {4503599627370497.0, 4503599627370497, 4503599627370497},
        {-2147483648.5, -2147483648, -2147483648},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(TruncToInt(c.value), c.trunc) << c.value;
    }
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e19, 1e300}) {
        EXPECT_FALSE(RoundToInt(bad).has_value()) << bad;
        EXPECT_FALSE(TruncToInt(bad).has_value()) << bad;
    }
}

TEST(RoundingTest, ClampTruncStaysWithin32Bits)
{
    struct Case { double value; int32_t expected; };
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {2147483646.9, 2147483646}, {2147483647.5, 2147483647}, {1e300, 2147483647},
        {-2147483648.9, -2147483647 - 1}, {-1e300, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampTrunc(c.value), c.expected) << c.value;
}

TEST_F(FormatsTest, DurationUsesTheTimeSeparator)
{
    EXPECT_EQ(FormatDuration(0, 0), "00:00");
    EXPECT_EQ(FormatDuration(5, 7), "05:07");
    EXPECT_EQ(FormatDuration(123, 59), "123:59");
    FormatSettings().TimeSeparator = '.';
    EXPECT_EQ(FormatDuration(1, 2), "01.02");
    FormatSettings().TimeSeparator = QChar(0x2236); // outside Latin-1
    EXPECT_EQ(FormatDuration(1, 2), QString::fromUtf8("01\u223602"));
}

TEST(StrToIntTest, DecimalAndHexadecimal)
{
    struct Case { const char* text; std::optional<int32_t> expected; };
    const Case cases[] = {
        {"0", 0}, {"42", 42}, {"  42", 42}, {"+7", 7}, {"-17", -17}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"$1F", 31}, {"$ff", 255}, {"0x10", 16}, {"0XaB", 171}, {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1}, {"$80000000", -2147483647 - 1}, {"-$1", -1}, {"-$80000000", -2147483647 - 1},
        {"-0x10", -16}, {"$100000000", std::nullopt},
        {"", std::nullopt}, {" ", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt},
        {"12abc", std::nullopt}, {"1 2", std::nullopt}, {"42 ", std::nullopt}, {"1.5", std::nullopt},
        {"abc", std::nullopt}, {"1e3", std::nullopt}, {"$G", std::nullopt}, {"--1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(StrToIntDef("x", -5), -5);
    EXPECT_EQ(StrToIntDef("$10", -5), 16);
}

TEST_F(FormatsTest, StrToFloatUsesTheDecimalSeparator)
{
    EXPECT_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_EQ(StrToFloat(" -2.25e2 "), -225.0);
    EXPECT_EQ(StrToFloat("1,5"), std::nullopt);
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_EQ(StrToFloat("1.5"), std::nullopt);
    for (const char* bad : {"", "abc", "1e999", "nan", "inf", "1,2,3"})
        EXPECT_EQ(StrToFloat(QString::fromLatin1(bad)), std::nullopt) << bad;
}

} // namespace
