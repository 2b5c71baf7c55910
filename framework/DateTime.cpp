#include "framework/DateTime.h"

#include "framework/Formats.h"

#include <cmath>
#include <limits>

namespace {
const QDate kBase(1899, 12, 30);
constexpr double kFirstDay = -693594.0; // 1 January 0001 ends at -693594 (fraction counts forward)
constexpr double kEndDay = 2958466.0;   // 1 January 10000
constexpr qint64 kMsPerDay = 86400000;
} // namespace

bool DecodeDateTime(TDateTime value, QDate& date, QTime& time)
{
    if (!std::isfinite(value) || value <= kFirstDay || value >= kEndDay)
        return false;
    double whole = std::trunc(value);
    double frac = std::fabs(value - whole);
    qint64 ms = qint64(std::llround(frac * double(kMsPerDay)));
    if (ms >= kMsPerDay) {
        // Rounds up into the next day away from the base, as the framework's decoding did.
        ms -= kMsPerDay;
        whole += value < 0 ? -1.0 : 1.0;
    }
    QDate d = kBase.addDays(qint64(whole));
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return false;
    date = d;
    time = QTime::fromMSecsSinceStartOfDay(int(ms));
    return true;
}

TDateTime EncodeDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    qint64 days = kBase.daysTo(date);
    double frac = double(time.msecsSinceStartOfDay()) / double(kMsPerDay);
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    // date() and time() stay meaningful for a local time in a daylight-saving gap.
    return EncodeDateTime(value.date(), value.time());
}

TDateTime DateTimeNow()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    QDate date;
    QTime time;
    if (!DecodeDateTime(value, date, time))
        return {};
    return QDateTime(date, time);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return EncodeDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

QString FormatShortDate(TDateTime value)
{
    QDate date;
    QTime time;
    if (!DecodeDateTime(value, date, time))
        return {};
    return date.toString(FormatSettings().ShortDateFormat);
}

QString FormatLongTime(TDateTime value)
{
    QDate date;
    QTime time;
    if (!DecodeDateTime(value, date, time))
        return {};
    return time.toString(FormatSettings().LongTimeFormat);
}
