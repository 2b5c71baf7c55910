#include "framework/Ansi.h"

#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined,
// which decode to the C1 control of the same number, as Windows does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t DecodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        char16_t c = kHigh[b - 0x80];
        return c ? c : char16_t(b);
    }
    return char16_t(b);
}

char EncodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c || (kHigh[i] == 0 && c == char16_t(0x80 + i)))
            return char(0x80 + i);
    return '?';
}

} // namespace

namespace Ansi {

QString Decode(const char* bytes, qsizetype length)
{
    QString out;
    out.resize(length);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(DecodeByte(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray Encode(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = EncodeChar(text[i].unicode());
    return out;
}

QString ReadField(const char* field, std::size_t width)
{
    const void* nul = std::memchr(field, 0, width);
    std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : width;
    return Decode(field, static_cast<qsizetype>(length));
}

void WriteField(char* field, std::size_t width, const QString& text)
{
    if (width == 0)
        return;
    std::memset(field, 0, width);
    QByteArray bytes = Encode(text);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), width - 1);
    std::memcpy(field, bytes.constData(), n);
}

} // namespace Ansi
