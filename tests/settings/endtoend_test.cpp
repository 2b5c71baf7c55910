// End to end: the emulator program on a pseudo-terminal, the real serial bridge, the settings
// window reading, changing the current limit, writing and reading back, with the emulator's
// frame log.
#include "devicelink/BridgeLibrary.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "emulator/ControllerModel.h"
#include "settings/Main.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "support/SettingsWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#ifdef CONTROLLER_EMULATOR

namespace {

class SettingsEndToEnd : public SettingsWindows {
protected:
    SettingsEndToEnd() { startInSetUp = false; }
    void SetUp() override
    {
        SettingsWindows::SetUp();
        BridgeLibrary::SetDefault(nullptr); // the serial bridge
        Log = FolderPath("frames.log");
        Emulator.start(QStringLiteral(CONTROLLER_EMULATOR), {"--no-rs232", "--log", Log});
        ASSERT_TRUE(Emulator.waitForStarted(10000));
        while (!Emulator.canReadLine() && Emulator.waitForReadyRead(10000)) {
        }
        Path = QString::fromLocal8Bit(Emulator.readLine().trimmed());
        ASSERT_FALSE(Path.isEmpty());
        qputenv("DRAVELMONT_PORTS", Path.toLocal8Bit());
        if (SerialBridgeLibrary::ListPorts().front().Location != Path)
            GTEST_SKIP() << "a USB bridge is attached";
        Start();
    }
    void TearDown() override
    {
        SettingsWindows::TearDown();
        qputenv("DRAVELMONT_PORTS", SavedPorts);
        Emulator.terminate();
        if (!Emulator.waitForFinished(10000))
            Emulator.kill();
    }
    int Requests(char letter) const
    {
        int n = 0;
        for (const Emu::FrameLogEntry& e : Emu::ReadFrameLogFile(Log))
            n += e.Kind == Emu::FrameLogEntry::Request && e.Bytes.size() > 2 && e.Bytes[2] == letter ? 1 : 0;
        return n;
    }

    QProcess Emulator;
    QString Path;
    QString Log;
    QByteArray SavedPorts = qgetenv("DRAVELMONT_PORTS");
};

} // namespace

TEST_F(SettingsEndToEnd, ReadChangeTheCurrentLimitWriteAndReadBack)
{
    QTest::mouseClick(window->ImportB, Qt::LeftButton);
    ASSERT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
    EXPECT_EQ(window->StatusBar->PanelText(1), "Dravelmont SC");
    EXPECT_FALSE(window->CLimitCB->isChecked()) << "the emulator's controller has no limit";

    window->CLimitCB->setChecked(true);
    window->CLimitE->setValue(85);
    answers->Queue(Msg::Yes); // overwrite
    answers->Queue(Msg::No);  // no file
    QTest::mouseClick(window->ExportB, Qt::LeftButton);
    ASSERT_EQ(answers->Requests().size(), 2u) << answers->LastText().toStdString();
    EXPECT_EQ(Requests('j'), 25);

    // Another value in the window, then the controller's back.
    window->CLimitE->setValue(120);
    answers->Queue(Msg::No); // do not save the 120
    QTest::mouseClick(window->ImportB, Qt::LeftButton);
    EXPECT_EQ(answers->LastText(), "Save theses settings?");
    EXPECT_TRUE(window->CLimitCB->isChecked());
    EXPECT_EQ(window->CLimitE->value(), 85);
    EXPECT_FALSE(window->FModified);
    EXPECT_EQ(Requests('k'), 4 * 25) << "import, export's silent and final imports, read back";
}

#else

TEST(SettingsEndToEnd, NeedsTheEmulatorProgram)
{
    GTEST_SKIP() << "the emulator program is built on POSIX systems only";
}

#endif
