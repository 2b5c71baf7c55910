#pragma once
// Number, date and time texts as the programs show them, and the conversions of the
// framework they grew up on: locale separators, "round" = half to even, truncation toward zero.
#include <QString>
#include <cstdint>
#include <optional>

class QLocale;

struct TFormatSettings {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    QChar TimeSeparator = ':';
    QString ShortDateFormat = QStringLiteral("dd.MM.yyyy"); // QDate::toString pattern
    QString LongTimeFormat = QStringLiteral("HH:mm:ss");    // QTime::toString pattern

    // Separators, the numeric short date with a four-digit year and the long time (hours,
    // minutes, seconds; "AP" on a 12-hour clock) of a locale.
    static TFormatSettings FromLocale(const QLocale& locale);
    static TFormatSettings FromSystemLocale();
};

// The user's settings, read from the system locale at first use. Tests replace them with
// fixed values; the program never changes them while threads read them.
TFormatSettings& FormatSettings();

// Patterns of the form [,]0[.0...]: "," asks for thousands separators, each "0" after the
// point one decimal. The text is the exact value of the double rounded at those decimals,
// halves away from zero: 1.005 (stored as 1.00499999...) gives "1.00", 0.125 gives "0.13".
QString FormatFloat(const QString& pattern, double value);

// Half to even.
std::optional<int64_t> RoundToInt(double value);
// Toward zero; empty when the value is not finite or does not fit.
std::optional<int64_t> TruncToInt(double value);
// Toward zero, clamped into int32 (NaN gives 0): for values that only need to stay sane.
int32_t ClampTrunc(double value);

// minutes, the time separator, seconds: "%02d%c%02d"
QString FormatDuration(int minutes, int seconds);

// Integer text: optional blanks, optional sign, decimal digits, or "$" / "0x" hexadecimal.
// Anything else, or a value beyond 32 bits, does not convert.
std::optional<int32_t> StrToInt(const QString& text);
inline int32_t StrToIntDef(const QString& text, int32_t def) { return StrToInt(text).value_or(def); }
// Floating-point text with the locale's decimal separator (an exponent is allowed).
std::optional<double> StrToFloat(const QString& text);
