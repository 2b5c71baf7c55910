// The device-detection dialog against the in-process controller (its timer ticked by hand, the
// bridge's clock virtual, so no poll costs real time), and against a controller on a
// pseudo-terminal through the serial bridge.
#include "devicelink/ui/Bootloader.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#endif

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
    // Polls until the dialog shows the state, at most a few times. On a real terminal served by
    // a thread, a loaded machine can answer a poll after its time-out; the late reply is then
    // read by the next identical poll, so a change may show one or two polls later.
    bool TickUntil(const QString& state, int most = 5)
    {
        for (int i = 0; i < most; ++i) {
            Tick();
            if (State() == state)
                return true;
        }
        return false;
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

TEST_F(Bootloader, ReplugWithASecondBridgeAttached)
{
    // The second bridge's controller never answers, so the count of bridges never drops to 0.
    Emu::EmulatedBridgeLibrary two{2};
    two.Pacing = false;
    two.Device(0).DeviceInfo = lib.Device(0).DeviceInfo;
    ASSERT_TRUE(two.Device(1).AddFaults("silence:e"));
    TUSBDevices devices(&two);
    dlg.SetDevice(&devices, 8, false);
    dlg.show();
    Tick();
    ASSERT_EQ(State(), "Connected to Tornado 2.4");
    two.Unplug(0);
    Tick();
    EXPECT_EQ(State(), "Device not found.");
    EXPECT_FALSE(devices.IsOpen(0)) << "the dead handle is closed although a bridge is left";
    Tick();
    EXPECT_EQ(State(), "Device not found.");
    EXPECT_TRUE(two.IsOpen(1)) << "slot 0 is now the second bridge";
    two.Replug(0);
    Tick(2);
    EXPECT_EQ(State(), "Connected to Tornado 2.4");
    EXPECT_TRUE(two.IsOpen(0));
    EXPECT_FALSE(two.IsOpen(1));
    dlg.hide();
}

// Records what StateL showed each time it was painted.
struct PaintLog : QObject {
    std::vector<std::pair<QString, QColor>> Painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* label = static_cast<QLabel*>(watched);
            Painted.emplace_back(label->text(), label->palette().color(QPalette::Window));
        }
        return false;
    }
};

// A bridge library that notes the last painted state each time the dialog enumerates.
struct WatchedLibrary : Emu::EmulatedBridgeLibrary {
    using EmulatedBridgeLibrary::EmulatedBridgeLibrary;
    const PaintLog* Log = nullptr;
    std::vector<std::pair<QString, QColor>> SeenAtEnumeration;
    int GetNumDevices(int32_t* count) override
    {
        if (Log && !Log->Painted.empty())
            SeenAtEnumeration.push_back(Log->Painted.back());
        else
            SeenAtEnumeration.emplace_back();
        return EmulatedBridgeLibrary::GetNumDevices(count);
    }
};

TEST_F(Bootloader, DetectingIsPaintedBeforeTheEnumerationBlocks)
{
    WatchedLibrary none(0);
    PaintLog log;
    none.Log = &log;
    TUSBDevices devices(&none);
    dlg.SetDevice(&devices, 8, false);
    dlg.show();
    QCoreApplication::processEvents();
    dlg.StateL->installEventFilter(&log);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Tick();
        ASSERT_EQ(none.SeenAtEnumeration.size(), size_t(i + 1));
        EXPECT_EQ(none.SeenAtEnumeration.back().first, "Detecting device...");
        EXPECT_EQ(none.SeenAtEnumeration.back().second, TBootloaderDlg::Detecting);
        EXPECT_EQ(State(), "Device not found.");
        EXPECT_EQ(dlg.StateColor(), TBootloaderDlg::NotFound);
    }
    dlg.StateL->removeEventFilter(&log);
    dlg.hide();
}

TEST_F(Bootloader, CentredOnTheScreenNotOnItsOwner)
{
    // An owner in the screen's corner: a dialog placed over its owner would sit there too.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    TBootloaderDlg owned(&owner);
    TUSBDevices devices(&lib);
    owned.SetDevice(&devices, 8, false);
    owned.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint d = owned.frameGeometry().center() - screen.center();
    EXPECT_LE(std::abs(d.x()), 1);
    EXPECT_LE(std::abs(d.y()), 1);
    owned.hide();
}

#ifdef Q_OS_LINUX
// The emulated controller served on a pseudo-terminal from a thread, until the object ends
// (then the terminal's other side goes away).
class PtyController {
public:
    explicit PtyController(const std::array<uint8_t, Emu::DeviceInfoSize>& info)
    {
        Model.DeviceInfo = info;
        FMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0)
            return;
        Path = QString::fromLocal8Bit(ptsname(FMaster));
        FThread = std::thread([this] { Serve(); });
    }
    ~PtyController()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (FMaster >= 0)
            close(FMaster);
    }
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    Emu::ControllerModel Model;
    QString Path;

private:
    void Serve()
    {
        using Clock = std::chrono::steady_clock;
        while (!FStop) {
            pollfd p {FMaster, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN))
                continue;
            uint8_t buffer[256];
            const ssize_t n = read(FMaster, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            const int64_t now =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
            std::vector<Emu::OutByte> out;
            for (ssize_t i = 0; i < n; ++i)
                Model.Receive(buffer[i], now, out);
            for (const Emu::OutByte& o : out)
                if (write(FMaster, &o.Byte, 1) != 1)
                    break;
        }
    }

    int FMaster = -1;
    std::atomic<bool> FStop {false};
    std::thread FThread;
};

TEST_F(Bootloader, ReplugOnAPseudoTerminalWhoseOtherSideWentAway)
{
    // The port list names a link that always points at the current terminal.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath("controller");
    const struct ScopedPorts {
        explicit ScopedPorts(const QString& ports) { qputenv("DRAVELMONT_PORTS", ports.toLocal8Bit()); }
        ~ScopedPorts() { qunsetenv("DRAVELMONT_PORTS"); }
    } ports(link);
    SerialBridgeLibrary serial;
    TUSBDevices devices(&serial);
    dlg.SetDevice(&devices, 8, false);
    {
        PtyController first(lib.Device(0).DeviceInfo);
        ASSERT_FALSE(first.Path.isEmpty());
        ASSERT_TRUE(QFile::link(first.Path, link));
        dlg.show();
        ASSERT_TRUE(TickUntil("Connected to Tornado 2.4")) << State().toStdString();
    }
    EXPECT_TRUE(TickUntil("Device not found.")) << State().toStdString();
    EXPECT_FALSE(devices.IsOpen(0)) << "the path is still listed, but its transfers fail";
    // The freed terminal number may at once be taken by another program's terminal (tests run
    // side by side), so the path must stop naming it while the dialog polls on.
    QFile::remove(link);
    Tick();
    EXPECT_EQ(State(), "Device not found.");

    PtyController second(lib.Device(0).DeviceInfo);
    ASSERT_FALSE(second.Path.isEmpty());
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(second.Path, link));
    EXPECT_TRUE(TickUntil("Connected to Tornado 2.4")) << State().toStdString();
    dlg.hide();
}

TEST_F(Bootloader, DetectionReachesTheSecondControllerWhenTheFirstGoesAway)
{
    // Two controllers on terminals, each named in the port list by a link to its terminal.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString firstLink = dir.filePath("first"), secondLink = dir.filePath("second");
    const struct ScopedPorts {
        explicit ScopedPorts(const QString& ports) { qputenv("DRAVELMONT_PORTS", ports.toLocal8Bit()); }
        ~ScopedPorts() { qunsetenv("DRAVELMONT_PORTS"); }
    } ports(firstLink + QLatin1Char(':') + secondLink);
    std::array<uint8_t, Emu::DeviceInfoSize> cyclone = lib.Device(0).DeviceInfo;
    std::memset(cyclone.data() + 16, 0, 16);
    std::memcpy(cyclone.data() + 16, "Cyclone", 7);
    auto first = std::make_unique<PtyController>(lib.Device(0).DeviceInfo);
    PtyController second(cyclone);
    ASSERT_FALSE(first->Path.isEmpty());
    ASSERT_FALSE(second.Path.isEmpty());
    ASSERT_TRUE(QFile::link(first->Path, firstLink));
    ASSERT_TRUE(QFile::link(second.Path, secondLink));
    SerialBridgeLibrary serial;
    TUSBDevices devices(&serial);
    dlg.SetDevice(&devices, 8, false);
    dlg.show();
    ASSERT_TRUE(TickUntil("Connected to Tornado 2.4")) << State().toStdString();

    // The first goes away with its path (the freed terminal number may be taken at once by
    // another program's terminal, so the link goes too).
    first.reset();
    QFile::remove(firstLink);
    EXPECT_TRUE(TickUntil("Connected to Cyclone 2.4", 8)) << State().toStdString();
    EXPECT_TRUE(devices.IsOpen(0));
    dlg.hide();
}
#endif

} // namespace
