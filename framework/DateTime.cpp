#include "framework/DateTime.h"

#include "framework/Formats.h"

#include <cmath>

namespace {
const QDate kBase(1899, 12, 30);
constexpr double kMinDays = -693593.0; // 1 January 0001
constexpr double kMaxDays = 2958466.0; // 1 January 10000
constexpr qint64 kMsPerDay = 86400000;
} // namespace

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    qint64 days = kBase.daysTo(value.date());
    double frac = double(value.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

TDateTime DateTimeNow()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    if (!std::isfinite(value) || value <= kMinDays || value >= kMaxDays)
        return {};
    double whole = std::trunc(value);
    double frac = std::fabs(value - whole);
    qint64 ms = qint64(std::llround(frac * double(kMsPerDay)));
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1; // keeps 23:59:59.999 on its own day
    QDate date = kBase.addDays(qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return QDateTimeToDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec)));
}

QString FormatShortDate(TDateTime value)
{
    QDateTime dt = DateTimeToQDateTime(value);
    if (!dt.isValid())
        return {};
    return dt.date().toString(FormatSettings().ShortDateFormat);
}

QString FormatLongTime(TDateTime value)
{
    QDateTime dt = DateTimeToQDateTime(value);
    if (!dt.isValid())
        return {};
    return dt.time().toString(FormatSettings().LongTimeFormat);
}
