#pragma once
// The framework date-time: days since 30 December 1899 as a double, the fraction being the
// time of day (for dates before the base the fraction still counts forward from midnight).
// It is wall-clock time without a zone.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

using TDateTime = double;

TDateTime DateTimeNow();
// Splits a value into its date and time of day, rounded to the millisecond; false for values
// that are not finite or lie outside the years 1..9999.
bool DecodeDateTime(TDateTime value, QDate& date, QTime& time);
// Local time; invalid where DecodeDateTime fails (and, as Qt has it, for a wall-clock time
// that the local zone skips at a daylight-saving change).
QDateTime DateTimeToQDateTime(TDateTime value);
// The wall-clock date and time of the value, whatever its zone; NaN for an invalid one.
TDateTime QDateTimeToDateTime(const QDateTime& value);
// NaN when the parts name no moment (month 13, 25 o'clock, ...).
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
TDateTime EncodeDateTime(const QDate& date, const QTime& time);

// Texts in the user's short date and long time formats; empty for values that name no moment.
QString FormatShortDate(TDateTime value);
QString FormatLongTime(TDateTime value);
