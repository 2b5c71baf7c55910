// The ".dev" settings file against files written by hand in a temporary folder: the record's
// layout, a round trip, every check that makes a file invalid without changing anything, and
// things chosen in a file's place that are no file.
#include "settings/core/DevFile.h"
#include "tests/support/ChildTest.h"
#include "tests/support/NotAFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TDevSettings Sample()
{
    TDevSettings s;
    for (int i = 0; i < LevelCount; ++i)
        s.Levels[size_t(i)] = i * 3 + 1;
    s.Controls.BreakFreqIndex = 0;
    s.Controls.CLimitOn = true;
    s.Controls.CLimit = 23;
    s.Controls.Break = 65;
    s.Controls.AutoBreakOn = false;
    s.Controls.AutoBreak = 17;
    s.Controls.AutoRollOn = true;
    s.Controls.AutoRoll = 50;
    return s;
}

uint32_t At(const QByteArray& b, int at, int width)
{
    uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}

void Put(QByteArray& b, int at, uint32_t v, int width)
{
    for (int i = 0; i < width; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

class DevFile : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir folder;
};

TEST_F(DevFile, RecordLayout)
{
    const QByteArray b = DevFileBytes(Sample());
    ASSERT_EQ(b.size(), 147);
    EXPECT_EQ(At(b, 0, 2), 1u);
    EXPECT_EQ(At(b, 2, 4), 1u);
    EXPECT_EQ(At(b, 2 + 4 * 32, 4), 97u);
    EXPECT_EQ(At(b, 134, 2), 500u); // the item " 500"
    EXPECT_EQ(At(b, 136, 1), 1u);
    EXPECT_EQ(At(b, 137, 2), 23u);
    EXPECT_EQ(At(b, 139, 2), 65u);
    EXPECT_EQ(At(b, 141, 1), 0u);
    EXPECT_EQ(At(b, 142, 2), 17u); // stored although its box is off
    EXPECT_EQ(At(b, 144, 1), 1u);
    EXPECT_EQ(At(b, 145, 2), 50u);
}

TEST_F(DevFile, RoundTrip)
{
    const QString path = Path("Race.dev");
    ASSERT_TRUE(SaveDevFile(path, Sample()));
    EXPECT_EQ(QFileInfo(path).size(), 147);
    TDevSettings back;
    ASSERT_EQ(LoadDevFile(path, back), TDevFileError::None);
    EXPECT_EQ(back.Levels, Sample().Levels);
    EXPECT_EQ(back.Controls, Sample().Controls);
}

TEST_F(DevFile, LongerFileLoadsFromItsFirstRecord)
{
    TDevSettings back;
    ASSERT_EQ(LoadDevFile(Write("Long.dev", DevFileBytes(Sample()) + QByteArray(53, '\x7F')), back), TDevFileError::None);
    EXPECT_EQ(back.Controls, Sample().Controls);
}

TEST_F(DevFile, BothAutoFlagsLeaveAutoRoll)
{
    TDevSettings s = Sample();
    s.Controls.AutoBreakOn = true;
    TDevSettings back;
    ASSERT_EQ(ParseDevFile(DevFileBytes(s), back), TDevFileError::None);
    EXPECT_FALSE(back.Controls.AutoBreakOn);
    EXPECT_TRUE(back.Controls.AutoRollOn);
}

TEST_F(DevFile, FrequencyItems)
{
    struct Case {
        int hz;
        int item; // -1 invalid
    };
    const Case cases[] = {{500, 0}, {800, 1}, {1000, 2}, {2000, 3}, {4000, 4}, {600, -1}, {0, -1}, {-500, -1}, {50, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        QByteArray b = DevFileBytes(Sample());
        Put(b, 134, uint32_t(c.hz), 2);
        TDevSettings back;
        const TDevFileError e = ParseDevFile(b, back);
        if (c.item < 0) {
            EXPECT_EQ(e, TDevFileError::BreakFreq);
        } else {
            ASSERT_EQ(e, TDevFileError::None);
            EXPECT_EQ(back.Controls.BreakFreqIndex, c.item);
        }
    }
}

TEST_F(DevFile, InvalidFilesChangeNothing)
{
    struct Case {
        const char* name;
        int size;       // bytes kept of the record
        int at, width;  // a field to overwrite (width 0: none)
        uint32_t value;
        TDevFileError error;
        int flagAt = -1; // a flag byte cleared as well
    };
    const Case cases[] = {
        {"empty", 0, 0, 0, 0, TDevFileError::TooShort},
        {"146 bytes", 146, 0, 0, 0, TDevFileError::TooShort},
        {"version 2", 147, 0, 2, 2, TDevFileError::Version},
        {"version 0", 147, 0, 2, 0, TDevFileError::Version},
        {"frequency 600", 147, 134, 2, 600, TDevFileError::BreakFreq},
        {"current limit 205", 147, 137, 2, 205, TDevFileError::OutOfRange},
        {"current limit 19", 147, 137, 2, 19, TDevFileError::OutOfRange},
        {"brake 9", 147, 139, 2, 9, TDevFileError::OutOfRange},
        {"brake 101", 147, 139, 2, 101, TDevFileError::OutOfRange},
        {"auto brake 51", 147, 142, 2, 51, TDevFileError::OutOfRange},
        {"auto roll 0 with its flag off", 147, 145, 2, 0, TDevFileError::OutOfRange, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = DevFileBytes(Sample());
        if (c.width > 0)
            Put(b, c.at, c.value, c.width);
        if (c.flagAt >= 0)
            Put(b, c.flagAt, 0, 1);
        b.truncate(c.size);
        TDevSettings kept;
        kept.Levels.fill(-7);
        kept.Controls.CLimit = 199;
        const TDevSettings before = kept;
        EXPECT_EQ(LoadDevFile(Write("Bad.dev", b), kept), c.error);
        EXPECT_EQ(kept.Levels, before.Levels);
        EXPECT_EQ(kept.Controls, before.Controls);
    }
    TDevSettings kept;
    EXPECT_EQ(LoadDevFile(Path("Missing.dev"), kept), TDevFileError::CannotOpen);
}

TEST_F(DevFile, SomethingThatIsNoFileCannotBeOpenedAndIsLeftAlone)
{
    // A pipe waits for a writer that never comes; a device holds no record.
    if (!ChildTest::RunsHereGuarded())
        return;
    for (const NotAFile::Case& c : NotAFile::kCases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("Chosen %1.dev").arg(int(c.kind)));
        ASSERT_TRUE(NotAFile::Make(c.kind, path));
        TDevSettings kept;
        kept.Levels.fill(-7);
        const TDevSettings before = kept;
        EXPECT_EQ(LoadDevFile(path, kept), TDevFileError::CannotOpen);
        EXPECT_EQ(kept.Levels, before.Levels);
        EXPECT_EQ(kept.Controls, before.Controls);
        EXPECT_TRUE(NotAFile::IsStill(c.kind, path));
    }
}

TEST_F(DevFile, LevelsAreStoredAsRead)
{
    TDevSettings s = Sample();
    s.Levels[0] = -5;
    s.Levels[32] = 1000;
    TDevSettings back;
    ASSERT_EQ(ParseDevFile(DevFileBytes(s), back), TDevFileError::None);
    EXPECT_EQ(back.Levels[0], -5);
    EXPECT_EQ(back.Levels[32], 1000);
}

TEST_F(DevFile, FailedSaveSaysWhy)
{
    // A file where the folder should be: nothing can be created there, even by root.
    Write("blocked", "a file, not a folder");
    QString why;
    EXPECT_FALSE(SaveDevFile(Path("blocked") + "/Keep.dev", Sample(), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(DevFile, SaveReplacesAnExistingFile)
{
    const QString path = Write("Old.dev", QByteArray(300, 'x'));
    ASSERT_TRUE(SaveDevFile(path, Sample()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), DevFileBytes(Sample()));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"Old.dev"}));
}

} // namespace
