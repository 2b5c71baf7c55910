// Template source lines and whole source files compiled by settings_core's TemplateCompiler,
// checked against the records read back by TTemplates.
#include "settings/core/TemplateCompiler.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TemplateCompiler::ParseLine;
using TemplateCompiler::TStatus;

TEST(TemplateSource, ValueFieldsAreDecimalIntegersOf32Bits)
{
    struct Case { const char* name; const char* field; std::optional<int32_t> value; };
    const Case cases[] = {
        {"plain", "42", 42},
        {"leading blanks", "   7", 7},
        {"plus sign", "+5", 5},
        {"minus sign", "-12", -12},
        {"blanks then sign", "  -3", -3},
        {"largest", "2147483647", INT32_MAX},
        {"smallest", "-2147483648", INT32_MIN},
        {"one beyond", "2147483648", std::nullopt},
        {"far beyond", "99999999999999999999", std::nullopt},
        {"empty", "", std::nullopt},
        {"blanks only", "  ", std::nullopt},
        {"sign only", "-", std::nullopt},
        {"trailing blank", "5 ", std::nullopt},
        {"blank after the sign", "- 5", std::nullopt},
        {"decimal point", "1.5", std::nullopt},
        {"hexadecimal", "0x10", std::nullopt},
        {"dollar hexadecimal", "$10", std::nullopt},
        {"two signs", "+-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TemplateCompiler::ParseValue(QString::fromLatin1(c.field)), c.value);
    }
}

TEST(TemplateSource, LinesFillNameDescriptionAndValues)
{
    std::array<int32_t, 33> before{};
    before.fill(-1);
    QString full = QStringLiteral("Full;All values");
    for (int i = 0; i < 35; ++i)
        full += QStringLiteral(";%1").arg(i * 2);
    full += QLatin1Char(';');
    struct Case {
        const char* name;
        QString line;
        bool ok;
        const char* expectName;
        const char* expectDescription;
        std::vector<int32_t> firstValues; // the rest keep -1
    };
    const Case cases[] = {
        {"name, description, two values", "Stock;Club;10;20;", true, "Stock", "Club", {10, 20}},
        {"a value without ';' after it is ignored", "Stock;Club;10;20;30", true, "Stock", "Club", {10, 20}},
        {"text after the last ';' is ignored", "Stock;Club;10;junk", true, "Stock", "Club", {10}},
        {"blanks and signs", "Mod; Open ;  5;-3;+8;", true, "Mod", " Open ", {5, -3, 8}},
        {"name only", "Only;", true, "Only", "before", {}},
        {"empty line repeats the template", "", true, "before", "before", {}},
        {"a line without ';' repeats the template", "no separator here", true, "before", "before", {}},
        {"a value 1.5 fails", "Stock;Club;10;1.5;", false, "Stock", "Club", {10}},
        {"an empty value fails", "Stock;Club;;", false, "Stock", "Club", {}},
        {"a value beyond 32 bits fails", "Stock;Club;4294967296;", false, "Stock", "Club", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplate t;
        t.Name = t.Description = QStringLiteral("before");
        t.Values = before;
        EXPECT_EQ(ParseLine(c.line, t), c.ok);
        EXPECT_EQ(t.Name, QString::fromLatin1(c.expectName));
        EXPECT_EQ(t.Description, QString::fromLatin1(c.expectDescription));
        std::array<int32_t, 33> expected = before;
        std::copy(c.firstValues.begin(), c.firstValues.end(), expected.begin());
        EXPECT_EQ(t.Values, expected);
    }

    // 35 values given: the first 33 count, the rest are ignored.
    TTemplate t;
    ASSERT_TRUE(ParseLine(full, t));
    EXPECT_EQ(t.Values[0], 0);
    EXPECT_EQ(t.Values[32], 64);
}

TEST(TemplateSource, LinesOfTheText)
{
    struct Case { const char* name; QByteArray text; QStringList lines; };
    const Case cases[] = {
        {"empty", "", {}},
        {"final line break", "a;\nb;\n", {"a;", "b;"}},
        {"no final line break", "a;\nb;", {"a;", "b;"}},
        {"CR LF", "a;\r\n\r\nb;\r\n", {"a;", "", "b;"}},
        {"Windows-1252", "M\xf6tor;\n", {QString::fromUtf8("M\xc3\xb6tor;")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TemplateCompiler::SourceLines(c.text), c.lines);
    }
}

class TemplateCompile : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString WriteSource(const QByteArray& text) const
    {
        QFile f(Path("motors.csv"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(TemplateCompile, CompilesEveryLineAndCarriesValuesOver)
{
    const QString source = WriteSource("Stock 27T;Club racing;0;10;20;30;\r\n"
                                       "Mod 9T;Open class;100;\r\n"
                                       "\r\n"
                                       "Longer name than thirty-two characters;x;\r\n");
    const QString target = Path("Templates.tpl");
    const auto r = TemplateCompiler::Compile(source, target, true);
    EXPECT_EQ(r.Status, TStatus::Done);
    EXPECT_EQ(r.Compiled, 4);

    TTemplates list;
    ASSERT_EQ(list.LoadFromFile(target), 4);
    EXPECT_EQ(list.At(0).Name, "Stock 27T");
    EXPECT_EQ(list.At(0).Description, "Club racing");
    EXPECT_EQ((std::vector<int32_t>(list.At(0).Values.begin(), list.At(0).Values.begin() + 5)),
              (std::vector<int32_t>{0, 10, 20, 30, 0}));
    // Values the line does not set keep those of the line before.
    EXPECT_EQ(list.At(1).Name, "Mod 9T");
    EXPECT_EQ((std::vector<int32_t>(list.At(1).Values.begin(), list.At(1).Values.begin() + 5)),
              (std::vector<int32_t>{100, 10, 20, 30, 0}));
    // An empty line repeats the template before it.
    EXPECT_EQ(list.At(2).Name, "Mod 9T");
    EXPECT_EQ(list.At(2).Values, list.At(1).Values);
    EXPECT_EQ(list.At(3).Name, "Longer name than thirty-two char");
    EXPECT_EQ(list.At(3).Description, "x");

    // Appending adds; overwriting replaces.
    EXPECT_EQ(TemplateCompiler::Compile(source, target, true).Compiled, 4);
    EXPECT_EQ(list.LoadFromFile(target), 8);
    EXPECT_EQ(TemplateCompiler::Compile(source, target, false).Compiled, 4);
    EXPECT_EQ(list.LoadFromFile(target), 4);
}

TEST_F(TemplateCompile, StopsAtABadLineAndKeepsTheLinesBefore)
{
    const QString source = WriteSource("A;first;1;\nB;second;2;\nC;third;1.5;\nD;fourth;4;\n");
    const QString target = Path("Templates.tpl");
    const auto r = TemplateCompiler::Compile(source, target, true);
    EXPECT_EQ(r.Status, TStatus::BadLine);
    EXPECT_EQ(r.BadLine, 3);
    EXPECT_EQ(r.Compiled, 2);
    TTemplates list;
    ASSERT_EQ(list.LoadFromFile(target), 2);
    EXPECT_EQ(list.At(1).Name, "B");
}

TEST_F(TemplateCompile, RefusesTheSourceAsTargetAndLeavesATargetItCannotWrite)
{
    const QString source = WriteSource("A;first;1;\n");
    EXPECT_EQ(TemplateCompiler::Compile(source, source, false).Status, TStatus::SameFile);
    EXPECT_EQ(TemplateCompiler::Compile(source, dir.path() + "/./motors.csv", true).Status, TStatus::SameFile);
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "A;first;1;\n");

    EXPECT_EQ(TemplateCompiler::Compile(Path("missing.csv"), Path("t.tpl"), true).Status, TStatus::SourceUnreadable);
    EXPECT_EQ(TemplateCompiler::Compile(source, Path("no-folder/t.tpl"), true).Status, TStatus::WriteFailed);
}

} // namespace
