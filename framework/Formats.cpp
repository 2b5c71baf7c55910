#include "framework/Formats.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// One piece of a QLocale date or time pattern: a run of one pattern letter, a quoted literal
// (quotes kept), or one other character.
struct TPatternPiece {
    QString Text;
    bool Field = false;
    QChar Letter() const { return Field ? Text.at(0) : QChar(); }
};

std::vector<TPatternPiece> SplitPattern(const QString& pattern)
{
    static const QString letters = QStringLiteral("dMyhHmszaAt");
    std::vector<TPatternPiece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype j = i + 1;
        if (c == '\'') {
            while (j < pattern.size() && pattern.at(j) != '\'')
                ++j;
            j = std::min(j + 1, pattern.size());
            pieces.push_back({pattern.mid(i, j - i), false});
        } else if (letters.contains(c)) {
            while (j < pattern.size() && pattern.at(j) == c)
                ++j;
            pieces.push_back({pattern.mid(i, j - i), true});
        } else {
            pieces.push_back({QString(c), false});
        }
        i = j;
    }
    return pieces;
}

// The locale's short date with numbers only and a four-digit year: "dd.MM.yy" becomes
// "dd.MM.yyyy", "M/d/yy" "M/d/yyyy". A weekday name is left out, a month name becomes its
// number. The C locale names its month ("d MMM yyyy"); it gets the invariant "MM/dd/yyyy".
QString NumericShortDate(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QStringLiteral("MM/dd/yyyy");
    const std::vector<TPatternPiece> pieces = SplitPattern(locale.dateFormat(QLocale::ShortFormat));
    QString out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TPatternPiece& p = pieces[i];
        if (p.Letter() == 'y') {
            out += QStringLiteral("yyyy");
        } else if (p.Letter() == 'M' && p.Text.size() > 2) {
            out += QStringLiteral("MM");
        } else if (p.Letter() == 'd' && p.Text.size() > 2) {
            while (i + 1 < pieces.size() && !pieces[i + 1].Field)
                ++i; // the weekday's own separators go with it
        } else {
            out += p.Text;
        }
    }
    return out.trimmed();
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    TFormatSettings s;
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (!dec.isEmpty())
        s.DecimalSeparator = dec.at(0);
    if (!group.isEmpty())
        s.ThousandSeparator = group.at(0);

    // The time separator is the first character between the fields of the long time; the
    // hour keeps the locale's form (leading zero, 12 or 24 hours).
    QString hour = QStringLiteral("HH");
    bool twelveHours = false;
    bool separatorFound = false;
    for (const TPatternPiece& p : SplitPattern(locale.timeFormat(QLocale::LongFormat))) {
        const QChar letter = p.Letter();
        if (letter == 'h' || letter == 'H')
            hour = p.Text.left(2);
        else if (letter == 'a' || letter == 'A')
            twelveHours = true;
        else if (!separatorFound && !p.Field && !p.Text.startsWith('\'') && !p.Text.at(0).isSpace()
                 && !p.Text.at(0).isLetter()) {
            s.TimeSeparator = p.Text.at(0);
            separatorFound = true;
        }
    }
    if (twelveHours && hour.at(0) == 'H')
        hour = hour.size() == 2 ? QStringLiteral("hh") : QStringLiteral("h");
    if (!twelveHours && hour.at(0) == 'h')
        hour = hour.size() == 2 ? QStringLiteral("HH") : QStringLiteral("H");
    // Hours, minutes and seconds, no zone.
    s.LongTimeFormat = hour + s.TimeSeparator + QStringLiteral("mm") + s.TimeSeparator + QStringLiteral("ss");
    if (twelveHours)
        s.LongTimeFormat += QStringLiteral(" AP");
    s.ShortDateFormat = NumericShortDate(locale);
    return s;
}

TFormatSettings TFormatSettings::FromSystemLocale()
{
    return FromLocale(QLocale::system());
}

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = TFormatSettings::FromSystemLocale();
    return settings;
}

namespace {

// True when |value| x 10^decimals lies exactly halfway between two integers. With
// value = m x 2^e (m an odd integer) that product is m x 5^decimals x 2^(e + decimals), and
// since m x 5^decimals is odd, it is a half exactly when e + decimals = -1.
bool IsExactHalf(double value, int decimals)
{
    if (value == 0.0 || !std::isfinite(value))
        return false;
    int exponent = 0;
    double mantissa = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    auto m = uint64_t(std::ldexp(mantissa, 53));
    exponent -= 53;
    while ((m & 1u) == 0) {
        m >>= 1;
        ++exponent;
    }
    return exponent + decimals == -1;
}

// The decimal digits of |value| at the given decimals, without the point, exactly rounded
// with halves away from zero.
std::string RoundedDigits(double value, int decimals)
{
    const double a = std::fabs(value);
    const bool half = IsExactHalf(a, decimals);
    // An exact half has exactly decimals + 1 fraction digits, the last a 5: printing them is
    // exact, and dropping the 5 and adding one unit rounds it away from zero. Otherwise the
    // C library prints the exact value correctly rounded.
    const int shown = half ? decimals + 1 : decimals;
    const int size = std::snprintf(nullptr, 0, "%.*f", shown, a);
    std::string text(size_t(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", shown, a);
    text.resize(size_t(std::max(size, 0)));
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    if (half) {
        text.pop_back();
        int i = int(text.size()) - 1;
        for (; i >= 0 && text[size_t(i)] == '9'; --i)
            text[size_t(i)] = '0';
        if (i < 0)
            text.insert(text.begin(), '1');
        else
            ++text[size_t(i)];
    }
    return text;
}

} // namespace

QString FormatFloat(const QString& pattern, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const bool thousands = pattern.contains(',');
    const int point = int(pattern.indexOf('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);

    QString digits = QString::fromLatin1(RoundedDigits(value, decimals));
    while (digits.size() <= decimals)
        digits.prepend('0');
    QString intPart = digits.left(digits.size() - decimals);
    const QString fracPart = digits.right(decimals);
    const TFormatSettings& fs = FormatSettings();
    if (thousands) {
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, fs.ThousandSeparator);
    }
    QString out = intPart;
    if (decimals > 0)
        out += fs.DecimalSeparator + fracPart;
    const bool allZero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == '0'; });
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
