#include "framework/Formats.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <limits>

TFormatSettings TFormatSettings::FromSystemLocale()
{
    QLocale locale = QLocale::system();
    TFormatSettings s;
    QString dec = locale.decimalPoint();
    QString group = locale.groupSeparator();
    if (!dec.isEmpty())
        s.DecimalSeparator = dec.at(0);
    if (!group.isEmpty())
        s.ThousandSeparator = group.at(0);
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    for (QChar c : timeFormat) {
        if (!c.isLetter() && !c.isSpace() && c != '\'') {
            s.TimeSeparator = c;
            break;
        }
    }
    s.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    // Long time without the zone: the original showed hours, minutes and seconds.
    s.LongTimeFormat = QStringLiteral("HH") + s.TimeSeparator + QStringLiteral("mm") + s.TimeSeparator + QStringLiteral("ss");
    if (timeFormat.contains('A', Qt::CaseInsensitive))
        s.LongTimeFormat = QStringLiteral("h") + s.TimeSeparator + QStringLiteral("mm") + s.TimeSeparator + QStringLiteral("ss AP");
    return s;
}

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = TFormatSettings::FromSystemLocale();
    return settings;
}

QString FormatFloat(const QString& pattern, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    bool thousands = pattern.contains(',');
    int point = pattern.indexOf('.');
    int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);

    // Round half away from zero on the decimal digits, via a wide enough intermediate text.
    double scaled = std::fabs(value) * std::pow(10.0, decimals);
    char buffer[512];
    QString digits;
    if (scaled < 1e17) {
        // Take 15 significant digits first, so 0.125 stored as 0.12499999... still rounds up.
        char probe[64];
        std::snprintf(probe, sizeof probe, "%.15g", scaled);
        double r = std::floor(std::strtod(probe, nullptr) + 0.5);
        std::snprintf(buffer, sizeof buffer, "%.0f", r);
        digits = QString::fromLatin1(buffer);
    } else {
        // Past 17 digits the double holds no fraction worth rounding; print the value itself
        // (scaling it could overflow to infinity).
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
        digits = QString::fromLatin1(buffer).remove('.');
    }
    while (digits.size() <= decimals)
        digits.prepend('0');
    QString intPart = digits.left(digits.size() - decimals);
    QString fracPart = digits.right(decimals);
    const TFormatSettings& fs = FormatSettings();
    if (thousands) {
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, fs.ThousandSeparator);
    }
    QString out = intPart;
    if (decimals > 0)
        out += fs.DecimalSeparator + fracPart;
    bool allZero = true;
    for (QChar c : digits)
        if (c != '0') { allZero = false; break; }
    if (value < 0 && !allZero)
        out.prepend('-');
    return out;
}

std::optional<int64_t> RoundToInt(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return std::nullopt;
    double f = std::floor(value);
    double diff = value - f;
    double r = diff < 0.5 ? f : diff > 0.5 ? f + 1.0 : (std::fmod(f, 2.0) == 0.0 ? f : f + 1.0);
    return static_cast<int64_t>(r);
}

std::optional<int64_t> TruncToInt(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return std::nullopt;
    return static_cast<int64_t>(std::trunc(value));
}

int32_t ClampTrunc(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

QString FormatDuration(int minutes, int seconds)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d%c%02d", minutes, char(FormatSettings().TimeSeparator.toLatin1()), seconds);
    QString out = QString::fromLatin1(buffer);
    if (FormatSettings().TimeSeparator.unicode() > 0x7F) {
        // A separator outside ASCII: rebuild the text around it.
        out = QString::asprintf("%02d", minutes) + FormatSettings().TimeSeparator + QString::asprintf("%02d", seconds);
    }
    return out;
}

std::optional<int32_t> StrToInt(const QString& text)
{
    qsizetype i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;
    uint64_t value = 0;
    for (; i < n; ++i) {
        int d;
        QChar c = text[i];
        if (c >= '0' && c <= '9')
            d = c.unicode() - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c.unicode() - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c.unicode() - 'A' + 10;
        else
            return std::nullopt;
        value = value * uint64_t(base) + uint64_t(d);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal spells the bit pattern: $FFFFFFFF is -1.
        uint32_t bits = uint32_t(value);
        if (negative)
            bits = 0u - bits; // wraps like the framework did, without signed overflow
        return static_cast<int32_t>(bits);
    }
    if (negative) {
        if (value > 2147483648ull)
            return std::nullopt;
        return static_cast<int32_t>(-static_cast<int64_t>(value));
    }
    if (value > 2147483647ull)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<double> StrToFloat(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QChar dec = FormatSettings().DecimalSeparator;
    QString c;
    c.reserve(t.size());
    for (QChar ch : t) {
        if (ch == dec)
            c += '.';
        else if (ch == '.' && dec != '.')
            return std::nullopt;
        else if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'e' || ch == 'E')
            c += ch;
        else
            return std::nullopt;
    }
    bool ok = false;
    double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
