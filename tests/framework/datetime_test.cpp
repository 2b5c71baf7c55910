// The framework date-time's conversions and its date and time texts, under fixed formats and
// under the settings of fixed locales.
#include "framework/DateTime.h"
#include "framework/Formats.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = FormatSettings();
        FormatSettings().ShortDateFormat = QStringLiteral("yyyy-MM-dd");
        FormatSettings().LongTimeFormat = QStringLiteral("HH:mm:ss");
    }
    void TearDown() override { FormatSettings() = m_saved; }

    TFormatSettings m_saved;
};

TEST_F(DateTimeTest, KnownValues)
{
    struct Case { double value; const char* date; const char* time; };
    const Case cases[] = {
        {0.0, "1899-12-30", "00:00:00"},
        {1.0, "1899-12-31", "00:00:00"},
        {2.5, "1900-01-01", "12:00:00"},
        {2.75, "1900-01-01", "18:00:00"},
        {-1.25, "1899-12-29", "06:00:00"}, // before the base the fraction still counts forward
        {-0.5, "1899-12-30", "12:00:00"},
        {36526.0, "2000-01-01", "00:00:00"},
        {45000.0, "2023-03-15", "00:00:00"},
        {45000.0 + 1.0 / 3.0, "2023-03-15", "08:00:00"},
        {45000.0 + (13 * 3600 + 14 * 60 + 15) / 86400.0, "2023-03-15", "13:14:15"},
        {45000.9999999999, "2023-03-16", "00:00:00"}, // rounds into the next day, not to 23:59:59
        {2958465.0, "9999-12-31", "00:00:00"},
        {-693593.5, "0001-01-01", "12:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShortDate(c.value), QString::fromLatin1(c.date)) << c.value;
        EXPECT_EQ(FormatLongTime(c.value), QString::fromLatin1(c.time)) << c.value;
    }
}

TEST_F(DateTimeTest, ValuesThatNameNoMomentGiveEmptyTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300, 2958466.0,
                     2958465.9999999999, -693594.0, -1e7}) {
        EXPECT_EQ(FormatShortDate(v), QString()) << v;
        EXPECT_EQ(FormatLongTime(v), QString()) << v;
        EXPECT_FALSE(DateTimeToQDateTime(v).isValid()) << v;
        QDate d;
        QTime t;
        EXPECT_FALSE(DecodeDateTime(v, d, t)) << v;
    }
}

TEST(DateTimeConversionTest, EncodeAndDecodeRoundTrip)
{
    struct Case { int y, mo, d, h, mi, s, ms; double expected; };
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0, 0.0},
        {1900, 1, 1, 12, 0, 0, 0, 2.5},
        {1899, 12, 29, 6, 0, 0, 0, -1.25},
        {2023, 3, 15, 0, 0, 0, 0, 45000.0},
        {2023, 3, 15, 18, 0, 0, 0, 45000.75},
        {2024, 2, 29, 23, 59, 59, 999, std::nan("")},
        {1, 1, 1, 0, 0, 0, 0, -693593.0},
        {9999, 12, 31, 23, 59, 59, 0, std::nan("")},
        {1850, 7, 4, 1, 2, 3, 4, std::nan("")},
    };
    for (const Case& c : cases) {
        double v = EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        if (!std::isnan(c.expected)) {
            EXPECT_DOUBLE_EQ(v, c.expected) << c.y << "-" << c.mo << "-" << c.d;
        }
        QDate date;
        QTime time;
        ASSERT_TRUE(DecodeDateTime(v, date, time)) << v;
        EXPECT_EQ(date, QDate(c.y, c.mo, c.d)) << v;
        EXPECT_EQ(time, QTime(c.h, c.mi, c.s, c.ms)) << v;
        QDateTime qdt = DateTimeToQDateTime(v);
        EXPECT_EQ(qdt.date(), date);
        EXPECT_EQ(qdt.time(), time);
        EXPECT_DOUBLE_EQ(QDateTimeToDateTime(qdt), v);
    }
}

TEST(DateTimeConversionTest, PartsThatNameNoMomentEncodeAsNaN)
{
    EXPECT_TRUE(std::isnan(EncodeDateTime(2023, 13, 1)));
    EXPECT_TRUE(std::isnan(EncodeDateTime(2023, 2, 29)));
    EXPECT_TRUE(std::isnan(EncodeDateTime(2023, 1, 1, 24, 0, 0)));
    EXPECT_TRUE(std::isnan(QDateTimeToDateTime(QDateTime())));
}

TEST(DateTimeConversionTest, NowIsToday)
{
    double now = DateTimeNow();
    QDate before = QDate::currentDate();
    QDate date;
    QTime time;
    ASSERT_TRUE(DecodeDateTime(now, date, time));
    EXPECT_LE(std::abs(date.daysTo(before)), 1);
}

// A wall-clock time that the local zone skips at the spring change still has its texts:
// run files hold the logger's clock, which knows no zones.
TEST_F(DateTimeTest, TimesInADaylightSavingGapKeepTheirTexts)
{
    const QByteArray saved = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    double v = EncodeDateTime(2023, 3, 26, 2, 30, 0);
    EXPECT_EQ(FormatShortDate(v), "2023-03-26");
    EXPECT_EQ(FormatLongTime(v), "02:30:00");
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2023, 3, 26) + 2.5 / 24.0);
    if (had)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
}

// The settings a fixed locale gives, and the texts they make of one afternoon and one morning.
TEST_F(DateTimeTest, LocaleSettingsGiveNumericDatesAndTheLocalesClock)
{
    const struct Case {
        const char* name;
        const char* date;      // 2 January 2006
        const char* afternoon; // 15:04:05
        const char* morning;   // 09:04:05
        QChar decimal, thousands, time;
        const char* number; // ",0.00" of 1234567.5
    } cases[] = {
        {"de_DE", "02.01.2006", "15:04:05", "09:04:05", ',', '.', ':', "1.234.567,50"},
        {"en_US", "1/2/2006", "3:04:05 PM", "9:04:05 AM", '.', ',', ':', "1,234,567.50"},
        {"fi_FI", "2.1.2006", "15.04.05", "9.04.05", ',', QChar(0x00A0), '.', "1\u00A0234\u00A0567,50"},
        {"ja_JP", "2006/01/02", "15:04:05", "9:04:05", '.', ',', ':', "1,234,567.50"},
        {"C", "01/02/2006", "15:04:05", "09:04:05", '.', ',', ':', "1,234,567.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatSettings() = TFormatSettings::FromLocale(QLocale(QString::fromLatin1(c.name)));
        EXPECT_EQ(FormatSettings().DecimalSeparator, c.decimal);
        EXPECT_EQ(FormatSettings().ThousandSeparator, c.thousands);
        EXPECT_EQ(FormatSettings().TimeSeparator, c.time);
        EXPECT_EQ(FormatShortDate(EncodeDateTime(2006, 1, 2, 15, 4, 5)), QString::fromUtf8(c.date));
        EXPECT_EQ(FormatLongTime(EncodeDateTime(2006, 1, 2, 15, 4, 5)), QString::fromUtf8(c.afternoon));
        EXPECT_EQ(FormatLongTime(EncodeDateTime(2006, 1, 2, 9, 4, 5)), QString::fromUtf8(c.morning));
        EXPECT_EQ(FormatFloat(",0.00", 1234567.5), QString::fromUtf8(c.number));
        EXPECT_EQ(FormatDuration(1, 5), QStringLiteral("01") + c.time + QStringLiteral("05"));
    }
}

} // namespace
