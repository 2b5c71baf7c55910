#include "runs/KalvoFileInfo.h"

#include "framework/DateTime.h"
#include "tests/support/RunBytes.h"

#include <QBuffer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace RunBytes;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

QByteArray FullHeader(int32_t formatId, int32_t version)
{
    QByteArray h = Header(formatId, version, 0, 0, 0, 0);
    PutRaw(h, Off::Name, "Run 7");
    PutF64(h, Off::DateTime, 38718.75);
    PutF64(h, Off::Duration, 95.0);
    PutRaw(h, Off::Track, "Track \x80");
    PutRaw(h, Off::Driver, "Driver");
    PutRaw(h, Off::Car, "Car");
    PutRaw(h, Off::Motor, "Motor");
    PutRaw(h, Off::Accu, "Accu");
    PutRaw(h, Off::Comment, "A comment");
    return h;
}

TEST(FileInfoHeader, AcceptedOnlyForFormatOneUpToVersionTwo)
{
    ScopedFormatSettings formats(GermanFormats());
    struct Case {
        int32_t formatId, version;
        bool accepted;
    };
    const Case cases[] = {
        {1, 0, true}, {1, 1, true}, {1, 2, true}, {1, -5, true},
        {1, 3, false}, {0, 2, false}, {7, 1, false}, {-1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.formatId << "/" << c.version);
        TestFolder dir;
        TKalvoFileInfo info;
        info.FileName = dir.Write("run.zvr", FullHeader(c.formatId, c.version) + QByteArray(100, '\x11'));
        info.Name = "before";
        EXPECT_EQ(info.ReadInfo(-1, QString()), c.accepted);
        EXPECT_EQ(info.Valid, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(info.Name, "Run 7");
            EXPECT_EQ(info.Track, QString::fromUtf8("Track \u20AC"));
            EXPECT_EQ(info.Driver, "Driver");
            EXPECT_EQ(info.Car, "Car");
            EXPECT_EQ(info.Motor, "Motor");
            EXPECT_EQ(info.Accu, "Accu");
            EXPECT_EQ(info.Comment, "A comment");
            EXPECT_EQ(info.DateString(), "01.01.2006");
            EXPECT_EQ(info.TimeString(), "18:00:00");
            EXPECT_EQ(info.DurationString(), "01:35");
        } else {
            EXPECT_EQ(info.Name, "before"); // not cleared
            EXPECT_EQ(info.DateString(), "");
            EXPECT_EQ(info.TimeString(), "");
            EXPECT_EQ(info.DurationString(), "");
        }
    }
}

TEST(FileInfoHeader, FieldWithoutNulEndsAtItsWidth)
{
    QByteArray h = FullHeader(1, 2);
    PutRaw(h, Off::Name, QByteArray(25, 'N'));
    PutRaw(h, Off::Accu, QByteArray(25, 'A'));
    PutRaw(h, Off::Comment, QByteArray(51, 'C'));
    PutRaw(h, Off::Reserved, "spill");
    TestFolder dir;
    TKalvoFileInfo info;
    info.FileName = dir.Write("run.ZVR", h);
    ASSERT_TRUE(info.ReadInfo(-1, QString()));
    EXPECT_EQ(info.Name, QString(25, 'N'));
    EXPECT_EQ(info.Accu, QString(25, 'A'));
    EXPECT_EQ(info.Comment, QString(51, 'C'));
}

TEST(FileInfoHeader, ShortFileIsRejectedAndCleared)
{
    for (int size : {0, 100, 1023}) {
        SCOPED_TRACE(size);
        TestFolder dir;
        TKalvoFileInfo info;
        info.FileName = dir.Write("run.zvr", FullHeader(1, 2).left(size));
        info.Name = "before";
        info.Valid = true;
        EXPECT_FALSE(info.ReadInfo(-1, QString()));
        EXPECT_FALSE(info.Valid);
        EXPECT_EQ(info.Name, "");
        EXPECT_EQ(info.FileName, dir.Path("run.zvr"));
    }
}

TEST(FileInfoHeader, NonFiniteOrAbsurdNumbersGiveEmptyTexts)
{
    ScopedFormatSettings formats(GermanFormats());
    struct Case {
        double dateTime, duration;
    };
    const Case cases[] = {
        {kNaN, kNaN}, {kInf, kInf}, {-kInf, -kInf}, {1e308, 1e308}, {-1e308, 1e12}, {3e6, 9.3e18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dateTime << " " << c.duration);
        QByteArray h = FullHeader(1, 2);
        PutF64(h, Off::DateTime, c.dateTime);
        PutF64(h, Off::Duration, c.duration);
        TestFolder dir;
        TKalvoFileInfo info;
        info.FileName = dir.Write("run.zvr", h);
        ASSERT_TRUE(info.ReadInfo(1, QString()));
        EXPECT_EQ(info.DateString(), "");
        EXPECT_EQ(info.TimeString(), "");
        EXPECT_EQ(info.DurationString(), "");
    }
}

TEST(FileInfoRead, FailuresClearButKeepTheFileName)
{
    TestFolder dir;
    const QString names[] = {dir.Path("missing.zvr"), dir.Write("run.dat", FullHeader(1, 2)),
                             dir.Write("noext", FullHeader(1, 2)), dir.Path("")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TKalvoFileInfo info;
        info.FileName = name;
        info.Name = "before";
        info.Duration = 5;
        info.Valid = true;
        EXPECT_FALSE(info.ReadInfo(-1, QString()));
        EXPECT_FALSE(info.Valid);
        EXPECT_EQ(info.Name, "");
        EXPECT_EQ(info.Duration, 0.0);
        EXPECT_EQ(info.FileName, name);
    }
}

TEST(FileInfoRead, KindDecidesOverTheExtension)
{
    TestFolder dir;
    TKalvoFileInfo info;
    info.FileName = dir.Write("run.dat", FullHeader(1, 2));
    EXPECT_TRUE(info.ReadInfo(1, QString()));
    EXPECT_EQ(info.Name, "Run 7");
}

QByteArray InfoLine(const QList<QByteArray>& fields)
{
    QByteArray line;
    for (const QByteArray& f : fields)
        line += "\xA7" + f;
    return line + "\xA7";
}

TEST(FileInfoRead, TextRunTakesItsFirstLine)
{
    const QByteArray good = InfoLine({"", "Name", "2", "3", "", "", "", "", "", ""});
    struct Case {
        const char* what;
        QByteArray file;
        bool result, valid;
    };
    const Case cases[] = {
        {"info line first", good + "\r\n1 2 3 4 \r\n", true, true},
        {"info line alone, no break", good, true, true},
        {"info line ended by NUL", good + QByteArray("\0junk", 5), true, true},
        {"data line first", "1 2 3 4 \n" + good, true, false},
        {"empty first line", "\n" + good, true, false},
        {"empty file", "", false, false},
        {"NUL at the start", QByteArray("\0" "abc", 4), false, false},
        {"long line", QByteArray(10000, 'x') + "\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        TKalvoFileInfo info;
        info.FileName = dir.Write("old.TXT", c.file);
        EXPECT_EQ(info.ReadInfo(-1, QString()), c.result);
        EXPECT_EQ(info.Valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(info.Name, "Name");
        }
    }
}

TEST(FileInfoRead, GivenLineIsUsedInsteadOfTheFile)
{
    TestFolder dir;
    TKalvoFileInfo info;
    info.FileName = dir.Write("old.txt", InfoLine({"", "FromFile", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(info.ReadInfo(0, QString::fromLatin1(InfoLine({"", "Given", "", "", "", "", "", "", "", ""}))));
    EXPECT_EQ(info.Name, "Given");
}

TEST(FileInfoRead, FromDevice)
{
    QByteArray bytes = FullHeader(1, 2);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TKalvoFileInfo info;
    EXPECT_TRUE(info.ReadInfo(1, QString(), buffer));
    EXPECT_EQ(info.Name, "Run 7");
    EXPECT_FALSE(info.ReadInfo(5, QString(), buffer));
}

TEST(FileInfoParse, InfoLines)
{
    ScopedFormatSettings formats(GermanFormats());
    struct Case {
        const char* what;
        QString line;
        bool valid;
        QString name, track, comment;
        double dateTime, duration; // NaN: the moment of parsing
    };
    const QString S = QString(QChar(0xA7));
    auto line = [&](const QStringList& fields, const QString& tail = QString()) {
        QString l;
        for (const QString& f : fields)
            l += S + f;
        return l + S + tail;
    };
    const Case cases[] = {
        {"eleven signs", line({"x", " Name ", "38718,5", "62,5", "Track", "D", "C", "M", "A", "Comment"}), true,
         " Name ", "Track", "Comment", 38718.5, 62.5},
        {"ten signs", line({"x", "Name", "1", "2", "Track", "D", "C", "M", "A"}), false, "", "", "", kNaN, 0.0},
        {"twelve signs", line({"x", "Name", "1", "2", "Track", "D", "C", "M", "A", "Cm"}, S), false, "", "", "",
         kNaN, 0.0},
        {"text before the first sign", "x" + line({"x", "Name", "1", "2", "T", "D", "C", "M", "A", "Cm"}), false, "", "",
         "", kNaN, 0.0},
        {"empty date", line({"", "Name", "", "7", "", "", "", "", "", ""}), true, "Name", "", "", 0.0, 7.0},
        {"non-numeric numbers", line({"", "Name", "today", "1.5", "", "", "", "", "", ""}), true, "Name", "", "", 0.0,
         0.0},
        {"text after the last sign", line({"", "Name", "5", "7", "T", "", "", "", "", "Cm"}, "z"), true, "Name", "T",
         "Cm", kNaN, 0.0},
        {"empty line", QString(), false, "", "", "", kNaN, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TKalvoFileInfo info;
        info.FileName = "keep";
        const double before = DateTimeNow();
        info.ParseInfoLine(c.line);
        EXPECT_EQ(info.Valid, c.valid);
        EXPECT_EQ(info.Name, c.name);
        EXPECT_EQ(info.Track, c.track);
        EXPECT_EQ(info.Comment, c.comment);
        EXPECT_EQ(info.FileName, "keep");
        if (std::isnan(c.dateTime)) {
            EXPECT_GE(info.DateTime, before);
        } else {
            EXPECT_EQ(info.DateTime, c.dateTime);
        }
        EXPECT_EQ(info.Duration, c.duration);
    }
}

TEST(FileInfoParse, EmptyDateShowsOnlyTheDuration)
{
    ScopedFormatSettings formats(GermanFormats());
    TKalvoFileInfo info;
    info.ParseInfoLine(QString::fromLatin1(InfoLine({"", "N", "", "75", "", "", "", "", "", ""})));
    ASSERT_TRUE(info.Valid);
    EXPECT_EQ(info.DateString(), "");
    EXPECT_EQ(info.TimeString(), "");
    EXPECT_EQ(info.DurationString(), "01:15");
}

TEST(FileInfoTexts, Duration)
{
    struct Case {
        double seconds;
        QChar separator;
        const char* text;
    };
    const Case cases[] = {
        {3725.9, ':', "62:05"}, {3725.9, '.', "62.05"}, {0.5, ':', "00:00"}, {59.99, ':', "00:59"},
        {6000, ':', "100:00"}, {0.0, ':', ""}, {-5.0, ':', ""}, {kNaN, ':', ""}, {kInf, ':', ""}, {1e12, ':', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TFormatSettings fs = GermanFormats();
        fs.TimeSeparator = c.separator;
        ScopedFormatSettings formats(fs);
        TKalvoFileInfo info;
        info.Valid = true;
        info.Duration = c.seconds;
        EXPECT_EQ(info.DurationString(), c.text);
        info.Valid = false;
        EXPECT_EQ(info.DurationString(), "");
    }
}

TEST(FileInfoTexts, DateAndTime)
{
    ScopedFormatSettings formats(GermanFormats());
    struct Case {
        double dateTime;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {0.5, "", "12:00:00"},      {1.0, "31.12.1899", "00:00:00"}, {38718.75, "01.01.2006", "18:00:00"},
        {0.0, "", ""},              {-3.25, "", ""},                  {kNaN, "", ""},
        {kInf, "", ""},             {1e300, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateTime);
        TKalvoFileInfo info;
        info.Valid = true;
        info.DateTime = c.dateTime;
        EXPECT_EQ(info.DateString(), c.date);
        EXPECT_EQ(info.TimeString(), c.time);
        info.Valid = false;
        EXPECT_EQ(info.DateString(), "");
        EXPECT_EQ(info.TimeString(), "");
    }
}

TEST(FileInfoTexts, NewObjectIsEmptyAndNotValid)
{
    TKalvoFileInfo info;
    EXPECT_FALSE(info.Valid);
    EXPECT_EQ(info.Name, "");
    EXPECT_EQ(info.Duration, 0.0);
    EXPECT_GT(info.DateTime, 40000.0);
    EXPECT_EQ(info.DateString(), "");
}

} // namespace
