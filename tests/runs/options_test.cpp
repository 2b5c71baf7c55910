// The viewer's settings against "Kalvo.ini" files of program folders of our own: the file a
// first start writes, the keys read back, and files that cannot be read or written.
#include "runs/KalvoOptions.h"

#include "support/scan_fixture.h"
#include "tests/support/ChildTest.h"
#include "tests/support/NotAFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ScanFixture;

namespace {

const QByteArray kFreshIni =
    "[Counter]\r\nSerNr=1\r\n"
    "[Device]\r\nCOMPort=COM1\r\nSegments=-1\r\n"
    "[Settings]\r\nHighPerformance=1\r\nPanSpeed=5\r\nLoadSaveSort=8\r\n"
    "[Printer]\r\nLastPrinter=\r\n"
    "[Histogram]\r\nCurrentX=200\r\nCurrentY=100\r\nThrottleY=100\r\nBrakeY=-100\r\n"
    "[Analysis]\r\nMinLapTime=10\r\nSensibility=50\r\n";

void ExpectDefaults(const TKalvoOptions& o)
{
    EXPECT_EQ(o.SerNr, 1);
    EXPECT_EQ(o.Delay, 5);
    EXPECT_EQ(o.COMPort, "COM1");
    EXPECT_EQ(o.Segments, -1);
    EXPECT_TRUE(o.HighPerformance);
    EXPECT_EQ(o.CurrentX, 200);
    EXPECT_EQ(o.CurrentY, 100);
    EXPECT_EQ(o.ThrottleY, 100);
    EXPECT_EQ(o.BrakeY, -100);
    EXPECT_EQ(o.PanSpeed, 5);
    EXPECT_FALSE(o.ObsoleteFileFormat);
    EXPECT_EQ(o.LastPrinter, "");
    EXPECT_EQ(o.LoadSaveSort, 8);
    EXPECT_EQ(o.MinLapTime, 10);
    EXPECT_EQ(o.Sensibility, 50.0);
    EXPECT_EQ(o.BootLoaderSpeed, 8);
    EXPECT_EQ(o.TransmissionSpeed, 8);
    EXPECT_TRUE(o.UseUSB);
}

} // namespace

TEST(KalvoOptions, MissingFileIsCreatedWithTheThirteenSavedKeysInOrder)
{
    ProgramFolder folder;
    TKalvoOptions options;
    ExpectDefaults(options);
    EXPECT_EQ(TKalvoOptions::FileName(), folder.File("Kalvo.ini"));
    EXPECT_EQ(ReadFile(folder.File("Kalvo.ini")), kFreshIni);
    EXPECT_FALSE(options.SaveFailed());
}

TEST(KalvoOptions, ExistingFileIsReadAndNotRewrittenAtStart)
{
    struct Case {
        const char* ini;
        std::function<void(const TKalvoOptions&)> check;
    };
    const Case cases[] = {
        {"[Device]\r\nUseUSB=0\r\n", [](const TKalvoOptions& o) { EXPECT_FALSE(o.UseUSB); }},
        {"[Device]\r\nUseUSB=7\r\n", [](const TKalvoOptions& o) { EXPECT_TRUE(o.UseUSB); }},
        {"[Analysis]\r\nSensibility=75\r\n", [](const TKalvoOptions& o) { EXPECT_EQ(o.Sensibility, 75.0); }},
        {"[Settings]\r\nLoadSaveSort=-3\r\n", [](const TKalvoOptions& o) { EXPECT_EQ(o.LoadSaveSort, -3); }},
        {"[Settings]\r\nPanSpeed=fast\r\nObsoleteFileFormat=1\r\n",
         [](const TKalvoOptions& o) {
             EXPECT_EQ(o.PanSpeed, 5);
             EXPECT_TRUE(o.ObsoleteFileFormat);
         }},
        {"[Counter]\r\nSerNr=0x10\r\n[Device]\r\nDelay=$20\r\nTransmissionSpeed=3\r\nBootLoaderSpeed=2\r\n",
         [](const TKalvoOptions& o) {
             EXPECT_EQ(o.SerNr, 16);
             EXPECT_EQ(o.Delay, 32);
             EXPECT_EQ(o.TransmissionSpeed, 3);
             EXPECT_EQ(o.BootLoaderSpeed, 2);
         }},
        {"[Printer]\r\nLastPrinter=Laser 5\r\n[Histogram]\r\nBrakeY=-40\r\n",
         [](const TKalvoOptions& o) {
             EXPECT_EQ(o.LastPrinter, "Laser 5");
             EXPECT_EQ(o.BrakeY, -40);
             EXPECT_EQ(o.CurrentX, 200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        ProgramFolder folder;
        ASSERT_TRUE(WriteFile(folder.File("Kalvo.ini"), c.ini));
        TKalvoOptions options;
        c.check(options);
        EXPECT_EQ(ReadFile(folder.File("Kalvo.ini")), QByteArray(c.ini));
    }
}

TEST(KalvoOptions, SaveWritesBackWhatWasReadAndLeavesReadOnlyKeysAlone)
{
    ProgramFolder folder;
    ASSERT_TRUE(WriteFile(folder.File("Kalvo.ini"),
                          "[Device]\r\nDelay=9\r\nUseUSB=0\r\n[Settings]\r\nLoadSaveSort=-3\r\n"
                          "[Analysis]\r\nSensibility=75\r\n"));
    TKalvoOptions options;
    options.COMPort = QStringLiteral("/dev/ttyUSB1");
    options.Sensibility = 33.9; // written as its integer part
    ASSERT_TRUE(options.Save());

    const QByteArray ini = ReadFile(folder.File("Kalvo.ini"));
    EXPECT_TRUE(ini.contains("Delay=9\r\nUseUSB=0\r\nCOMPort=/dev/ttyUSB1\r\nSegments=-1\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("LoadSaveSort=-3\r\n"));
    EXPECT_TRUE(ini.contains("Sensibility=33\r\n"));
    for (const char* key : {"BootLoaderSpeed", "TransmissionSpeed", "ObsoleteFileFormat"})
        EXPECT_FALSE(ini.contains(key)) << key;

    TKalvoOptions again;
    EXPECT_EQ(again.COMPort, "/dev/ttyUSB1");
    EXPECT_EQ(again.Sensibility, 33.0);
    EXPECT_EQ(again.Delay, 9);
    EXPECT_FALSE(again.UseUSB);
}

TEST(KalvoOptions, SetDefaultsTouchesOnlyScrollingAndSegments)
{
    ProgramFolder folder;
    TKalvoOptions options;
    options.HighPerformance = false;
    options.PanSpeed = 9;
    options.Segments = 1024;
    options.MinLapTime = 7;
    options.Sensibility = 80;
    options.CurrentX = 300;
    options.BrakeY = -20;
    const QByteArray before = ReadFile(folder.File("Kalvo.ini"));
    options.SetDefaults();
    EXPECT_TRUE(options.HighPerformance);
    EXPECT_EQ(options.PanSpeed, 5);
    EXPECT_EQ(options.Segments, -1);
    EXPECT_EQ(options.MinLapTime, 7);
    EXPECT_EQ(options.Sensibility, 80.0);
    EXPECT_EQ(options.CurrentX, 300);
    EXPECT_EQ(options.BrakeY, -20);
    EXPECT_EQ(ReadFile(folder.File("Kalvo.ini")), before);
}

TEST(KalvoOptions, UnreadableFileGivesDefaultsAndIsNotReplaced)
{
    ProgramFolder folder;
    // A folder in the file's place can be neither read nor written.
    ASSERT_TRUE(QDir().mkdir(folder.File("Kalvo.ini")));
    TKalvoOptions options;
    ExpectDefaults(options);
    EXPECT_TRUE(QFileInfo(folder.File("Kalvo.ini")).isDir());
    EXPECT_FALSE(options.Save());
}

TEST(KalvoOptions, AnIniThatIsNoFileGivesDefaultsWithoutWaitingAndIsNotReplaced)
{
    // A pipe waits for a writer that never comes, a device never ends: neither is read.
    if (!ChildTest::RunsHereGuarded())
        return;
    for (const NotAFile::Case& c : NotAFile::kCases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        const QString ini = folder.File("Kalvo.ini");
        ASSERT_TRUE(NotAFile::Make(c.kind, ini));
        TKalvoOptions options;
        ExpectDefaults(options);
        options.SerNr = 12;
        EXPECT_FALSE(options.Save());
        EXPECT_TRUE(NotAFile::IsStill(c.kind, ini));
    }
}

TEST(KalvoOptions, UnwritableFolderStartsWithDefaultsAndReportsOneFailurePerStreak)
{
    ProgramFolder folder;
    const QString programFolder = folder.MakeUnwritable();

    TKalvoOptions options; // must neither throw nor crash
    ExpectDefaults(options);
    EXPECT_TRUE(options.SaveFailed());

    QStringList reports;
    options.OnSaveError = [&](const QString& fileName) { reports << fileName; };
    options.SerNr = 5;
    EXPECT_FALSE(options.Save());
    EXPECT_FALSE(options.Save());
    EXPECT_EQ(reports, QStringList{programFolder + "Kalvo.ini"});

    folder.MakeWritable();
    EXPECT_TRUE(options.Save());
    EXPECT_FALSE(options.SaveFailed());
    EXPECT_TRUE(ReadFile(programFolder + "Kalvo.ini").startsWith("[Counter]\r\nSerNr=5\r\n"));

    folder.MakeUnwritable();
    EXPECT_FALSE(options.Save());
    EXPECT_EQ(reports.size(), 2);
}
