#include "framework/Ansi.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

TEST(AnsiTest, DecodesTheWindows1252Table)
{
    struct Case { unsigned char byte; char16_t expected; };
    const Case cases[] = {
        {0x41, u'A'}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xB5, 0x00B5}, {0xDF, 0x00DF}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const char b = char(c.byte);
        QString s = Ansi::Decode(&b, 1);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), c.expected) << std::hex << int(c.byte);
    }
}

TEST(AnsiTest, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QString text = Ansi::Decode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(Ansi::Encode(text), all);
}

TEST(AnsiTest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Ansi::Encode(QString::fromUtf8("A\u03A9\u20AC\u2014")), QByteArray("A?\x80\x97"));
    EXPECT_EQ(Ansi::Encode(QString(QChar(0x0080))), QByteArray("?")); // 0x80 holds the euro sign
    EXPECT_EQ(Ansi::Encode(QString::fromUtf8("\u65E5\u672C")), QByteArray("??"));
}

TEST(AnsiTest, ReadFieldStopsAtTheFirstNulOrTheWidth)
{
    struct Case { QByteArray bytes; const char* expected; };
    const Case cases[] = {
        {QByteArray("Laps\0garbage", 12), "Laps"},
        {QByteArray("\0Laps", 5), ""},
        {QByteArray("ABCDEFGH", 8), "ABCDEFGH"}, // no NUL: the whole width, nothing beyond
        {QByteArray("\xB5s\0\0", 4), "\xC2\xB5s"},
    };
    for (const Case& c : cases) {
        // The byte after the field is not NUL, so reading past the width would show.
        QByteArray buffer = c.bytes + "XYZ";
        EXPECT_EQ(Ansi::ReadField(buffer.constData(), std::size_t(c.bytes.size())), QString::fromUtf8(c.expected));
    }
}

TEST(AnsiTest, WriteFieldEndsWithNulAndPadsWithNul)
{
    struct Record {
        char name[25];
        char canary[4];
    };
    struct Case { QString text; QByteArray expected; };
    const Case cases[] = {
        {"Hello", QByteArray("Hello")},
        {QString(30, 'x'), QByteArray(24, 'x')},                       // at most 24 characters
        {QString(24, 'y'), QByteArray(24, 'y')},
        {QString(25, 'z'), QByteArray(24, 'z')},
        {QString::fromUtf8("Gr\u00FC\u00DFe \u20AC"), QByteArray("Gr\xFC\xDF" "e \x80")},
        {"", QByteArray()},
    };
    for (const Case& c : cases) {
        Record r;
        std::memset(&r, 0xCC, sizeof r);
        Ansi::WriteField(r.name, c.text);
        QByteArray expected = c.expected + QByteArray(25 - c.expected.size(), '\0');
        EXPECT_EQ(QByteArray(r.name, 25), expected) << qPrintable(c.text);
        EXPECT_EQ(QByteArray(r.canary, 4), QByteArray(4, '\xCC'));
        EXPECT_EQ(Ansi::ReadField(r.name), c.text.left(24));
    }
    char one[1] = {'q'};
    Ansi::WriteField(one, 1, "abc");
    EXPECT_EQ(one[0], '\0');
    char none = 'q';
    Ansi::WriteField(&none, 0, "abc");
    EXPECT_EQ(none, 'q');
}

} // namespace
