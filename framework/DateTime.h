#pragma once
// The framework date-time: days since 30 December 1899 as a double, the fraction being the
// time of day (for dates before the base the fraction still counts forward from midnight).
#include <QDateTime>
#include <QString>

using TDateTime = double;

TDateTime DateTimeNow();
// Invalid for values that are not finite or lie outside the years 1..9999.
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime& value);
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

// Texts in the user's short date and long time formats; empty for values that name no moment.
QString FormatShortDate(TDateTime value);
QString FormatLongTime(TDateTime value);
