// "Zandrel.ini" against program folders of our own: the file a first start leaves, the keys
// read by hand-written files, a folder where nothing can be written, and things in the file's
// place that are no file.
#include "framework/ui/Application.h"
#include "settings/core/Options.h"
#include "tests/support/ChildTest.h"
#include "tests/support/NotAFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ZROptions : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(folder.path()); }
    void TearDown() override { SetProgramFolder(QString()); }
    QString IniPath() const { return QDir(folder.path()).filePath("Zandrel.ini"); }
    void WriteIni(const QByteArray& text) const
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir folder;
};

TEST_F(ZROptions, FirstStartWritesOnlyTheLastPrinter)
{
    TZROptions options;
    EXPECT_EQ(options.FBootLoaderSpeed, 8);
    EXPECT_TRUE(options.FLastPrinter.isEmpty());
    EXPECT_EQ(ReadIni().trimmed(), "[Printer]\r\nLastPrinter=");
}

TEST_F(ZROptions, KeysReadFromTheFile)
{
    struct Case {
        const char* name;
        const char* text;
        int speed;
        const char* printer;
    };
    const Case cases[] = {
        {"speed code 10", "[Device]\r\nBootLoaderSpeed=10\r\n", 10, ""},
        {"not a number", "[Device]\r\nBootLoaderSpeed=abc\r\n[Printer]\r\nLastPrinter=Laser 2\r\n", 8, "Laser 2"},
        {"empty value", "[Device]\r\nBootLoaderSpeed=\r\n", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(c.text);
        TZROptions options;
        EXPECT_EQ(options.FBootLoaderSpeed, c.speed);
        EXPECT_EQ(options.FLastPrinter, QString::fromLatin1(c.printer));
        // An existing file is not rewritten at start.
        EXPECT_EQ(ReadIni(), QByteArray(c.text));
    }
}

TEST_F(ZROptions, SavingNeverWritesTheSpeedCode)
{
    WriteIni("[Device]\r\nBootLoaderSpeed=10\r\n");
    TZROptions options;
    options.FLastPrinter = "Ink";
    options.FBootLoaderSpeed = 3;
    ASSERT_TRUE(options.SaveToIni());
    EXPECT_EQ(ReadIni(), "[Device]\r\nBootLoaderSpeed=10\r\n[Printer]\r\nLastPrinter=Ink\r\n");
}

TEST_F(ZROptions, AnIniThatIsNoFileGivesDefaultsWithoutWaitingAndIsNotReplaced)
{
    // A pipe waits for a writer that never comes, a device never ends: neither is read.
    if (!ChildTest::RunsHereGuarded())
        return;
    for (const NotAFile::Case& c : NotAFile::kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        SetProgramFolder(program.path());
        ASSERT_TRUE(NotAFile::Make(c.kind, TZROptions::FileName()));
        TZROptions options;
        EXPECT_EQ(options.FBootLoaderSpeed, 8);
        EXPECT_TRUE(options.FLastPrinter.isEmpty());
        options.FLastPrinter = "Laser";
        EXPECT_FALSE(options.SaveToIni());
        EXPECT_TRUE(NotAFile::IsStill(c.kind, TZROptions::FileName()));
    }
}

TEST_F(ZROptions, UnwritableFolderKeepsTheDefaultsAndReportsALaterFailureOnce)
{
    // A file where the folder should be: nothing can be created there, even by root.
    QFile blocker(QDir(folder.path()).filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetProgramFolder(blocker.fileName() + "/sub");
    TZROptions options;
    EXPECT_EQ(options.FBootLoaderSpeed, 8);
    EXPECT_TRUE(options.FLastPrinter.isEmpty());

    QStringList reported;
    options.OnSaveError = [&](const QString& fileName) { reported << fileName; };
    options.FLastPrinter = "Laser";
    EXPECT_FALSE(options.SaveToIni());
    EXPECT_FALSE(options.SaveToIni());
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].endsWith("Zandrel.ini"));
}

} // namespace
