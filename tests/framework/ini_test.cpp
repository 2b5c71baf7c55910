// The ini file class against files written byte by byte in a temporary folder: lookup, the
// order of new keys, the text encoding, and writes that must fail and leave the file whole.
#include "framework/IniFile.h"
#include "tests/support/ChildTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Test.ini")); }
    void writeRaw(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, FindsSectionsAndKeysWithoutRegardToCase)
{
    writeRaw("[Printer]\r\nLastPrinter=Laser 1\r\n[Device]\r\n  COMPort = COM3  \r\nSegments=-1\r\n");
    TIniFile ini(path());
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"Printer", "LastPrinter", "Laser 1"},
        {"PRINTER", "lastprinter", "Laser 1"},
        {"device", "comport", "COM3"}, // blanks around key and value do not count
        {"Device", "Segments", "-1"},
        {"Device", "LastPrinter", "def"}, // a key of another section is not found
        {"Missing", "COMPort", "def"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), QString::fromLatin1(c.expected)) << c.section << "/" << c.key;
    EXPECT_TRUE(ini.SectionExists("dEvIcE"));
    EXPECT_TRUE(ini.ValueExists("DEVICE", "SEGMENTS"));
    EXPECT_FALSE(ini.ValueExists("Printer", "Segments"));
}

TEST_F(IniFileTest, ValueWithCommasEqualsAndQuotesIsKeptWhole)
{
    writeRaw("[S]\r\nA=x=1, y=2,,\r\nB=\"quoted ; text\"\r\nC=\r\n");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("S", "A", ""), "x=1, y=2,,");
    EXPECT_EQ(ini.ReadString("S", "B", ""), "quoted ; text");
    EXPECT_EQ(ini.ReadString("S", "C", "def"), ""); // present but empty is not the default
}

TEST_F(IniFileTest, NewSectionsAndKeysAreAppendedInFirstWriteOrder)
{
    TIniFile ini(path());
    ASSERT_TRUE(ini.WriteInteger("Counter", "SerNr", 1));
    ASSERT_TRUE(ini.WriteString("Device", "COMPort", "COM1"));
    ASSERT_TRUE(ini.WriteInteger("Device", "Segments", -1));
    ASSERT_TRUE(ini.WriteString("Printer", "LastPrinter", ""));
    ASSERT_TRUE(ini.WriteInteger("counter", "serNr", 2)); // rewrite keeps the place
    ASSERT_TRUE(ini.WriteBool("DEVICE", "UseUSB", true));
    EXPECT_EQ(readRaw(), QByteArray("[Counter]\r\nserNr=2\r\n"
                                    "[Device]\r\nCOMPort=COM1\r\nSegments=-1\r\nUseUSB=1\r\n"
                                    "[Printer]\r\nLastPrinter=\r\n"));
    EXPECT_EQ(ini.ReadSection("device"), QStringList({"COMPort", "Segments", "UseUSB"}));
}

TEST_F(IniFileTest, NewKeyGoesBeforeTheBlankLinesThatSeparateSections)
{
    writeRaw("; settings\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    TIniFile ini(path());
    ASSERT_TRUE(ini.WriteString("a", "z", "3"));
    EXPECT_EQ(readRaw(), QByteArray("; settings\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, EveryWriteIsVisibleToAnotherObjectAtOnce)
{
    TIniFile writer(path());
    TIniFile reader(path());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(writer.WriteInteger("Counter", "SerNr", i));
        EXPECT_EQ(reader.ReadInteger("Counter", "SerNr", -1), i);
    }
    ASSERT_TRUE(writer.DeleteKey("Counter", "SerNr"));
    EXPECT_FALSE(reader.ValueExists("Counter", "SerNr"));
    ASSERT_TRUE(writer.EraseSection("Counter"));
    EXPECT_FALSE(reader.SectionExists("Counter"));
}

TEST_F(IniFileTest, IntegersAndBools)
{
    writeRaw("[N]\r\ndec=42\r\nneg= -17\r\ndollar=$1F\r\nhex=0x10\r\nHEX=0XfF\r\nallbits=$FFFFFFFF\r\n"
             "word=abc\r\ntrail=12abc\r\nempty=\r\nbig=4294967296\r\nfloat=1.5\r\n"
             "b0=0\r\nb2=2\r\nbneg=-1\r\nbtext=yes\r\n");
    TIniFile ini(path());
    struct Case { const char* key; int expected; };
    const Case ints[] = {
        {"dec", 42}, {"neg", -17}, {"dollar", 31}, {"hex", 16}, {"allbits", -1},
        {"word", 99}, {"trail", 99}, {"empty", 99}, {"big", 99}, {"float", 99}, {"missing", 99},
    };
    for (const Case& c : ints)
        EXPECT_EQ(ini.ReadInteger("N", c.key, 99), c.expected) << c.key;
    // "HEX" and "hex" are one key to the file; the first one wins.
    EXPECT_EQ(ini.ReadInteger("N", "HEX", 99), 16);

    struct BoolCase { const char* key; bool def; bool expected; };
    const BoolCase bools[] = {
        {"b0", true, false}, {"b2", false, true}, {"bneg", false, true},
        {"btext", true, true}, {"btext", false, false}, {"missing", true, true},
    };
    for (const BoolCase& c : bools)
        EXPECT_EQ(ini.ReadBool("N", c.key, c.def), c.expected) << c.key;

    ASSERT_TRUE(ini.WriteBool("W", "on", true));
    ASSERT_TRUE(ini.WriteBool("W", "off", false));
    EXPECT_EQ(ini.ReadString("W", "on", ""), "1");
    EXPECT_EQ(ini.ReadString("W", "off", ""), "0");
}

TEST_F(IniFileTest, TextIsWindows1252WithCrLf)
{
    writeRaw("[S]\nName=Stra\xDF" "e \x80\n"); // LF only is read as well
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("S", "Name", ""), QString::fromUtf8("Straße €"));
    ASSERT_TRUE(ini.WriteString("S", "Unit", QString::fromUtf8("µs")));
    EXPECT_EQ(readRaw(), QByteArray("[S]\r\nName=Stra\xDF" "e \x80\r\nUnit=\xB5s\r\n"));
}

TEST_F(IniFileTest, FailedWritesAreReportedAndLeaveTheFileWhole)
{
    const QByteArray original("[S]\r\nk=1\r\n");
    writeRaw(original);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    TIniFile ini(path());
    EXPECT_FALSE(ini.WriteString("S", "k", "2"));
    EXPECT_FALSE(ini.WriteInteger("S", "new", 5));
    EXPECT_FALSE(ini.WriteBool("T", "b", true));
    EXPECT_FALSE(ini.DeleteKey("S", "k"));
    EXPECT_FALSE(ini.EraseSection("S"));
    EXPECT_EQ(readRaw(), original);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);

    TIniFile nowhere(m_dir.filePath(QStringLiteral("no/such/folder/X.ini")));
    EXPECT_FALSE(nowhere.WriteString("S", "k", "v"));
    EXPECT_EQ(nowhere.ReadString("S", "k", "def"), "def");
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplaced)
{
    if (!ChildTest::RunsHereUnprivileged())
        return;
    // Unreadable but writable: a write must not replace the settings with just its one key.
    const QByteArray original("[S]\r\nkeep=1\r\n");
    writeRaw(original);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner | QFile::WriteUser));
    QFile probe(path());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this file system ignores read permissions";
    TIniFile ini(path());
    EXPECT_FALSE(ini.WriteString("S", "k", "2"));
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(readRaw(), original);
}

} // namespace
