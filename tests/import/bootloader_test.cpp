// The device-detection dialog against the in-process controller; its timer is ticked by hand
// and the bridge's clock is virtual, so no poll costs real time.
#include "devicelink/Bootloader.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Bootloader : ::testing::Test {
    Emu::EmulatedBridgeLibrary lib{1};
    TBootloaderDlg dlg;

    void SetUp() override
    {
        lib.Pacing = false;
        auto& info = lib.Device(0).DeviceInfo;
        std::memset(info.data() + 16, 0, 16);
        std::memcpy(info.data() + 16, "Tornado", 7);
        info[12] = 4; // application version 2.4
        info[13] = 2;
    }
    QString State() const { return dlg.findChild<QLabel*>("StateL")->text(); }
    QTimer* Timer() const { return dlg.findChild<QTimer*>("DetectTi"); }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            dlg.DetectTiTimer();
    }
};

TEST_F(Bootloader, SevenAnswersInARowCloseIt)
{
    TUSBDevices devices(&lib);
    dlg.SetDevice(&devices, 8, true);
    dlg.show();
    EXPECT_EQ(State(), "Detecting device...");
    EXPECT_EQ(dlg.StateColor(), TBootloaderDlg::Detecting);
    EXPECT_EQ(Timer()->interval(), 150);
    Tick(6);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(State(), "Connected to Tornado 2.4");
    EXPECT_EQ(dlg.StateColor(), TBootloaderDlg::Connected);
    EXPECT_EQ(Timer()->interval(), 150); // auto close keeps the pace
    Tick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(Timer()->isActive());
    // The list handed over keeps slot 0 open for the caller.
    EXPECT_TRUE(devices.IsOpen(0));
    EXPECT_EQ(dlg.FDevices, nullptr);
    EXPECT_FALSE(dlg.FAutoClose);
}

TEST_F(Bootloader, OneFailedAnswerStartsTheCountAgain)
{
    // The third poll's five attempts at 'e' all go unanswered.
    ASSERT_TRUE(lib.Device(0).AddFaults("silence:e@3,silence:e@4,silence:e@5,silence:e@6,silence:e@7"));
    TUSBDevices devices(&lib);
    dlg.SetDevice(&devices, 8, true);
    dlg.show();
    Tick(3);
    EXPECT_EQ(State(), "Device not found.");
    EXPECT_EQ(dlg.StateColor(), TBootloaderDlg::NotFound);
    EXPECT_EQ(dlg.FGoodPolls, 0);
    EXPECT_TRUE(devices.IsOpen(0)); // a silent controller keeps its slot
    Tick(6);
    EXPECT_TRUE(dlg.isVisible());
    Tick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(Bootloader, PlainDetectionViewWithItsOwnList)
{
    Emu::EmulatedBridgeLibrary::ScopedDefault useEmulator(lib);
    dlg.SetDevice(nullptr, 8, false);
    dlg.show();
    EXPECT_TRUE(dlg.FOwnsDevices);
    Tick(10);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(State(), "Connected to Tornado 2.4");
    EXPECT_EQ(Timer()->interval(), 1000);
    EXPECT_TRUE(lib.IsOpen(0));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Its own list went with the hiding, closing the device.
    EXPECT_FALSE(lib.IsOpen(0));
    EXPECT_EQ(dlg.FDevices, nullptr);

    // Shown again it starts at the interval of the last poll.
    dlg.SetDevice(nullptr, 8, false);
    dlg.show();
    EXPECT_EQ(Timer()->interval(), 1000);
    dlg.hide();
}

TEST_F(Bootloader, NoBridgeAndSilentController)
{
    {
        Emu::EmulatedBridgeLibrary none(0);
        TUSBDevices devices(&none);
        dlg.SetDevice(&devices, 8, true);
        dlg.show();
        Tick();
        EXPECT_EQ(State(), "Device not found.");
        EXPECT_EQ(dlg.StateColor(), TBootloaderDlg::NotFound);
        EXPECT_EQ(Timer()->interval(), 1000);
        dlg.hide();
    }
    ASSERT_TRUE(lib.Device(0).AddFaults("silence:e"));
    TUSBDevices devices(&lib);
    dlg.SetDevice(&devices, 8, true);
    dlg.show();
    Tick(2);
    EXPECT_EQ(State(), "Device not found.");
    EXPECT_EQ(Timer()->interval(), 150);
    EXPECT_TRUE(devices.IsOpen(0));
    dlg.hide();
}

TEST_F(Bootloader, ReplugAfterUnplugIsFoundAgain)
{
    TUSBDevices devices(&lib);
    dlg.SetDevice(&devices, 8, false);
    dlg.show();
    Tick();
    ASSERT_EQ(State(), "Connected to Tornado 2.4");
    lib.Unplug(0);
    Tick();
    EXPECT_EQ(State(), "Device not found.");
    Tick();
    EXPECT_EQ(State(), "Device not found.");
    EXPECT_EQ(Timer()->interval(), 1000);
    lib.Replug(0);
    Tick();
    EXPECT_EQ(State(), "Connected to Tornado 2.4");
    EXPECT_EQ(dlg.StateColor(), TBootloaderDlg::Connected);
    dlg.hide();
}

} // namespace
