#include "runs/KalvoFile.h"

#include "framework/DateTime.h"
#include "tests/support/RunBytes.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Sample = RunBytes::Sample;

std::vector<Sample> SamplesOf(const TKalvoFile& run)
{
    std::vector<Sample> out;
    for (int i = 0; i < run.Header->SampleCount; ++i) {
        const SampleRecord& s = run.Samples[i];
        out.push_back({s.Temperature, s.Voltage, s.Current, s.Throttle});
    }
    return out;
}

TEST(TextRun, DataLines)
{
    struct Case {
        const char* text;
        std::optional<std::vector<Sample>> samples; // none: the file is rejected
    };
    const Case cases[] = {
        {"215 1012 -35 50 \r\n", std::vector<Sample>{{215, 1012, -35, 50}}},
        {"215 1012 -35 50", std::vector<Sample>{{215, 1012, -35, 0}}},
        {"7", std::vector<Sample>{{0, 0, 0, 0}}},
        {"40000 -40000 65535 ", std::vector<Sample>{{-25536, 25536, -1, 0}}},
        {"1 2 3 4 5 junk", std::vector<Sample>{{1, 2, 3, 4}}},
        {"\x01" "3\x02 4 ", std::vector<Sample>{{3, 4, 0, 0}}},
        {"$10 0x20 +5 ", std::vector<Sample>{{16, 32, 5, 0}}},
        {"1 \r2 \n3 \r\n4 ", std::vector<Sample>{{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}}},
        {"1 \n2 \n", std::vector<Sample>{{1, 0, 0, 0}, {2, 0, 0, 0}}},
        {"", std::vector<Sample>{}},
        {"1  2 ", std::nullopt},
        {" 1 ", std::nullopt},
        {" ", std::nullopt},
        {"1\t2 ", std::nullopt},
        {"abc ", std::nullopt},
        {"1.5 ", std::nullopt},
        {"4294967296 ", std::nullopt},
        {"1 \n\n2 ", std::nullopt},
        {"\n1 ", std::nullopt},
        {"1 \r\n\r\n", std::nullopt},
        {"1 \n\r2 ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QByteArray(c.text).toPercentEncoding().constData());
        TestFolder dir;
        TKalvoFile run;
        const bool ok = run.Load(dir.Write("run.txt", c.text));
        ASSERT_EQ(ok, c.samples.has_value());
        if (ok) {
            EXPECT_EQ(run.Kind, 0);
            EXPECT_EQ(SamplesOf(run), *c.samples);
            EXPECT_EQ(run.Header->SampleBytes, 8 * run.Header->SampleCount);
        }
    }
}

TEST(TextRun, NulEndsTheText)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("run.txt", QByteArray("1 \n2 \0\n\n  x", 12))));
    EXPECT_EQ(SamplesOf(run), (std::vector<Sample>{{1, 0, 0, 0}, {2, 0, 0, 0}}));
}

TEST(TextRun, MarkerLines)
{
    struct Case {
        const char* line;
        bool accepted;
        int32_t position;
        const char* name;
    };
    const Case cases[] = {
        {"*120*Lap 1*", true, 120, "Lap 1"},
        {"*120* Lap 1", true, 120, " Lap 1"},
        {"*120*", true, 120, "120"},
        {"* 12 *  Name  *rest", true, 12, "Name"},
        {"*-3*x", true, -3, "x"},
        {"*", true, -1, ""},
        {"*55", true, -1, "55"},
        {"*abc*x*", false, 0, ""},
        {"**x*", false, 0, ""},
        {"*1*abcdefghijklmnopqrstuvwxyz*", true, 1, "abcdefghijklmnopqrstuvwx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestFolder dir;
        TKalvoFile run;
        ASSERT_TRUE(run.Load(dir.Write("run.txt", QByteArray("1 \n") + c.line + "\n2 \n")));
        EXPECT_EQ(run.Header->SampleCount, 2);
        ASSERT_EQ(run.Header->MarkerCount, c.accepted ? 1 : 0);
        EXPECT_EQ(run.Header->MarkerBytes, 30 * run.Header->MarkerCount);
        if (c.accepted) {
            EXPECT_EQ(int32_t(run.Markers[0].Position), c.position);
            EXPECT_EQ(QByteArray(run.Markers[0].Name), QByteArray(c.name));
            EXPECT_EQ(run.Markers[0].Kind, 0);
            EXPECT_EQ(run.Markers[0].Name[24], '\0');
        }
    }
}

TEST(TextRun, MarkersAreTakenInFileOrderWhereverTheyStand)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("run.txt", "*3*End*\n1 \n*x*bad*\n2 \n3 \n*1*Start*\n")));
    EXPECT_EQ(run.Header->SampleCount, 3);
    ASSERT_EQ(run.Header->MarkerCount, 2);
    EXPECT_EQ(int32_t(run.Markers[0].Position), 3);
    EXPECT_EQ(QByteArray(run.Markers[0].Name), "End");
    EXPECT_EQ(int32_t(run.Markers[1].Position), 1);
    EXPECT_GE(run.SampleCapacity(), 6); // sized by the lines before they were classified
}

TEST(TextRun, DataOnlyKeepsTheDefaultHeader)
{
    TestFolder dir;
    TKalvoFile run;
    const double before = DateTimeNow();
    ASSERT_TRUE(run.Load(dir.Write("run.txt", "1 2 3 4 \n")));
    EXPECT_EQ(run.Header->FormatId, 1);
    EXPECT_EQ(run.Header->Version, 2);
    EXPECT_GE(double(run.Header->DateTime), before);
    EXPECT_EQ(double(run.Header->Duration), 0.0);
    EXPECT_EQ(QByteArray(run.Header->MakerName), "Dravelmont");
    EXPECT_TRUE(run.Lines);
    EXPECT_EQ(run.Lines->size(), 1);
    EXPECT_FALSE(run.FileInfo);
}

QByteArray InfoLine(const QList<QByteArray>& fields)
{
    QByteArray line;
    for (const QByteArray& f : fields)
        line += "\xA7" + f;
    return line + "\xA7";
}

TEST(TextRun, InfoLineFillsTheHeader)
{
    ScopedFormatSettings formats(GermanFormats());
    const QByteArray info = InfoLine({"x", "Sunday run", "38718,5", "125,25", "Ring\xE9", "Driver", "Car", "Motor",
                                      "Accu", QByteArray(60, 'c')});
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("run.txt", "1 \n" + info + "\r\n2 \n")));
    const RunHeader& h = *run.Header;
    EXPECT_EQ(h.FormatId, 0);
    EXPECT_EQ(h.Version, 1);
    EXPECT_EQ(QByteArray(h.Name), "Sunday run");
    EXPECT_EQ(double(h.DateTime), 38718.5);
    EXPECT_EQ(double(h.Duration), 125.25);
    EXPECT_EQ(QByteArray(h.Track), "Ring\xE9");
    EXPECT_EQ(QByteArray(h.Accu), "Accu");
    EXPECT_EQ(QByteArray(h.Comment), QByteArray(50, 'c'));
    EXPECT_EQ(h.SampleCount, 2);
}

TEST(TextRun, InfoTextsAreCutToTheirFields)
{
    const QByteArray longText(30, 'n');
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("run.txt", InfoLine({"", longText, "", "", longText, "", "", "", longText, ""}))));
    EXPECT_EQ(QByteArray(run.Header->Name), QByteArray(24, 'n'));
    EXPECT_EQ(QByteArray(run.Header->Track), QByteArray(24, 'n'));
    EXPECT_EQ(QByteArray(run.Header->Accu), QByteArray(24, 'n'));
    EXPECT_EQ(double(run.Header->DateTime), 0.0);
}

TEST(TextRun, LastInfoLineWins)
{
    TestFolder dir;
    TKalvoFile run;
    ASSERT_TRUE(run.Load(dir.Write("run.txt", InfoLine({"", "First", "1", "2", "T1", "", "", "", "", ""}) + "\n1 \n"
                                                  + InfoLine({"", "Second", "3", "4", "", "", "", "", "", ""}) + "\n")));
    EXPECT_EQ(QByteArray(run.Header->Name), "Second");
    EXPECT_EQ(QByteArray(run.Header->Track), "");
    EXPECT_EQ(double(run.Header->DateTime), 3.0);
    EXPECT_EQ(double(run.Header->Duration), 4.0);
}

TEST(TextRun, MalformedInfoLineGivesClearedInformation)
{
    TestFolder dir;
    TKalvoFile run;
    const double before = DateTimeNow();
    // Ten section signs only.
    ASSERT_TRUE(run.Load(dir.Write("run.txt", "\xA7x\xA7Name\xA7" "1\xA7" "2\xA7T\xA7\xA7\xA7\xA7\xA7\n1 \n")));
    EXPECT_EQ(run.Header->FormatId, 0);
    EXPECT_EQ(run.Header->Version, 1);
    EXPECT_EQ(QByteArray(run.Header->Name), "");
    EXPECT_EQ(QByteArray(run.Header->Track), "");
    EXPECT_GE(double(run.Header->DateTime), before);
    EXPECT_EQ(double(run.Header->Duration), 0.0);
}

TEST(TextRun, ParseTextWithoutItsPartsFails)
{
    TKalvoFile run;
    EXPECT_FALSE(run.ParseText()); // no header, no lines
    ASSERT_TRUE(run.New(1, 1));
    EXPECT_FALSE(run.ParseText());
}

} // namespace
