// End to end: the emulator program on a pseudo-terminal, the real serial bridge and device
// table, and the program's frame log compared byte for byte.
#include "devicelink/SerialBridgeLibrary.h"
#include "devicelink/Usbsupport.h"
#include "emulator/ControllerModel.h"
#include "emulator/Faults.h"
#include "emulator/Firmware.h"
#include "support/WireBytes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using Emu::FrameLogEntry;
using WireBytes::Frame;
using WireBytes::Hex;

#ifdef CONTROLLER_EMULATOR

namespace {

class EmulatorProcess {
public:
    explicit EmulatorProcess(QStringList args)
    {
        Log = Dir.filePath("frames.log");
        args << "--log" << Log;
        Process.start(QStringLiteral(CONTROLLER_EMULATOR), args);
        Started = Process.waitForStarted(10000);
        const int lines = args.contains("--no-rs232") ? 1 : 2;
        for (int line = 0; Started && line < lines; ++line) {
            while (!Process.canReadLine() && Process.waitForReadyRead(10000)) {
            }
            Paths << QString::fromLocal8Bit(Process.readLine().trimmed());
        }
    }
    ~EmulatorProcess()
    {
        if (Process.state() != QProcess::NotRunning) {
            Process.terminate();
            if (!Process.waitForFinished(10000))
                Process.kill();
        }
    }
    // Ends the program with SIGTERM; true when it ended cleanly.
    bool Stop()
    {
        Process.terminate();
        return Process.waitForFinished(10000) && Process.exitStatus() == QProcess::NormalExit && Process.exitCode() == 0;
    }
    std::vector<QByteArray> Frames(FrameLogEntry::Direction kind) const
    {
        std::vector<QByteArray> out;
        for (const FrameLogEntry& e : Emu::ReadFrameLogFile(Log))
            if (e.Kind == kind)
                out.push_back(e.Bytes);
        return out;
    }

    QTemporaryDir Dir;
    QString Log;
    QProcess Process;
    QStringList Paths;
    bool Started = false;
};

// The device table's index of a port named in DRAVELMONT_PORTS.
int IndexOf(TUSBDevices& devices, const QString& path)
{
    qputenv("DRAVELMONT_PORTS", path.toLocal8Bit());
    const int n = devices.Enumerate();
    for (int i = 0; i < n; ++i)
        if (devices.GetDescription(i) == path)
            return i;
    return -1;
}

std::vector<uint8_t> Vec(const uint8_t* p, int n) { return std::vector<uint8_t>(p, p + n); }

// Opens at the boot-loader speed with a read time-out that a loaded machine cannot run into:
// the emulator is another process and may not be scheduled within the usual 200 ms.
bool OpenPatiently(TUSBDevices& devices, int index)
{
    TUSBPortSettings settings;
    if (!devices.Open(index, 8) || !devices.GetSettings(index, &settings))
        return false;
    settings.ReadTimeout = 3000;
    return devices.Configure(index, &settings);
}

// The emulator's controller terminal found among the bridges and opened; -1 when it is not.
int OpenController(TUSBDevices& devices, const QString& path)
{
    const int index = IndexOf(devices, path);
    return index >= 0 && OpenPatiently(devices, index) ? index : -1;
}

// Waits up to ten seconds for a path to vanish.
bool Vanishes(const QString& path)
{
    QDeadlineTimer deadline(10000);
    while (QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
    return !QFile::exists(path);
}

} // namespace

TEST(EmulatorProgram, ImportExchangesMatchTheFrameLogByteForByte)
{
    EmulatorProcess emu({"--no-rs232"});
    ASSERT_TRUE(emu.Started);
    ASSERT_EQ(emu.Paths.size(), 1);
    SerialBridgeLibrary bridge;
    TUSBDevices devices(&bridge);
    const int index = OpenController(devices, emu.Paths[0]);
    ASSERT_GE(index, 0);

    std::vector<QByteArray> requests, replies;
    uint8_t info[32] = {};
    ASSERT_TRUE(devices.RunCommand(index, 'e', info, nullptr));
    requests.push_back(Hex("038265"));
    replies.push_back(Frame(0xE5, Vec(info, 32)));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(info + 6), 2), Hex("01B0"));

    int values[3] = {};
    const uint8_t addresses[3] = {0x1F, 0x21, 0x19};
    for (int v = 0; v < 3; ++v) {
        const uint8_t request[4] = {addresses[v], 0, 2, 0};
        uint8_t reply[20] = {};
        ASSERT_TRUE(devices.RunCommand(index, 'k', reply, request));
        values[v] = reply[4] | (reply[5] << 8);
        requests.push_back(Frame('k', Vec(request, 4)));
        replies.push_back(Frame(0xEB, Vec(reply, 6)));
    }
    EXPECT_EQ(values[0], Emu::ControllerModel::DefaultSyntheticBlocks);
    EXPECT_EQ(values[1], 1000);
    EXPECT_EQ(values[2], 50);

    const uint8_t block[2] = {3, 0};
    uint8_t status = 0xFF;
    ASSERT_TRUE(devices.RunCommand(index, 'l', &status, block));
    EXPECT_EQ(status, 0);
    requests.push_back(Frame('l', {3, 0}));
    replies.push_back(Frame(0xEC, {0}));
    for (int i = 0; i < 8; ++i) {
        uint8_t chunk[33] = {};
        ASSERT_TRUE(devices.RunCommand(index, 'm', chunk, nullptr));
        EXPECT_EQ(chunk[0], i);
        requests.push_back(Frame('m'));
        replies.push_back(Frame(0xED, Vec(chunk, 33)));
    }
    ASSERT_TRUE(devices.RunCommand(index, 'n', &status, nullptr));
    EXPECT_EQ(status, 0);
    requests.push_back(Frame('n'));
    replies.push_back(Frame(0xEE, {0}));
    ASSERT_TRUE(devices.RunCommand(index, 'd', nullptr, nullptr));
    requests.push_back(Hex("038564"));
    devices.Close(index);

    ASSERT_TRUE(emu.Stop());
    EXPECT_EQ(emu.Frames(FrameLogEntry::Request), requests);
    EXPECT_EQ(emu.Frames(FrameLogEntry::Echo), requests);
    EXPECT_EQ(emu.Frames(FrameLogEntry::Reply), replies);
}

TEST(EmulatorProgram, TheHostMayCloseAndReopenTheTerminal)
{
    EmulatorProcess emu({"--no-rs232"});
    ASSERT_TRUE(emu.Started);
    ASSERT_EQ(emu.Paths.size(), 1);
    SerialBridgeLibrary bridge;
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        TUSBDevices devices(&bridge);
        const int index = OpenController(devices, emu.Paths[0]);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(devices.RunCommand(index, 'e', nullptr, nullptr));
        EXPECT_TRUE(devices.RunCommand(index, 'd', nullptr, nullptr));
        devices.Close(index);
    }
    ASSERT_TRUE(emu.Stop());
    EXPECT_EQ(emu.Frames(FrameLogEntry::Request).size(), 6u);
}

TEST(EmulatorProgram, SpeedSwitchIsReadFromTheTerminalSettings)
{
    EmulatorProcess emu({"--no-rs232"});
    ASSERT_TRUE(emu.Started);
    ASSERT_EQ(emu.Paths.size(), 1);
    SerialBridgeLibrary bridge;
    TUSBDevices devices(&bridge);
    const int index = OpenController(devices, emu.Paths[0]);
    ASSERT_GE(index, 0);
    auto switchTo = [&](int code) {
        uint8_t c = uint8_t(code), status = 0xFF;
        if (!devices.RunCommand(index, 'o', &status, &c) || status != 0)
            return false;
        TUSBPortSettings settings;
        devices.GetSettings(index, &settings);
        settings.SpeedCode = code;
        return devices.Configure(index, &settings);
    };
    auto backToBootLoaderSpeed = [&] {
        devices.RunCommand(index, 'd', nullptr, nullptr);
        TUSBPortSettings settings;
        devices.GetSettings(index, &settings);
        settings.SpeedCode = 8;
        return devices.Configure(index, &settings);
    };
    // 76800 is no standard terminal speed: the host sets it as a custom rate.
    // 57600 (code 9) is sent the divisor of 38400, so the sides disagree.
    for (const auto& [code, agree] : {std::pair{10, true}, std::pair{14, true}, std::pair{9, false}}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(switchTo(code));
        EXPECT_EQ(devices.RunCommand(index, 'e', nullptr, nullptr), agree);
        ASSERT_TRUE(backToBootLoaderSpeed());
    }
    devices.Close(index);
    EXPECT_TRUE(emu.Stop());
}

TEST(EmulatorProgram, UnplugFaultTakesTheTerminalAway)
{
    EmulatorProcess emu({"--no-rs232", "--fault", "unplug:k"});
    ASSERT_TRUE(emu.Started);
    ASSERT_EQ(emu.Paths.size(), 1);
    SerialBridgeLibrary bridge;
    TUSBDevices devices(&bridge);
    const int index = OpenController(devices, emu.Paths[0]);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(devices.RunCommand(index, 'e', nullptr, nullptr));
    const uint8_t request[4] = {0x1F, 0, 2, 0};
    uint8_t reply[20];
    EXPECT_FALSE(devices.RunCommand(index, 'k', reply, request));
    EXPECT_FALSE(devices.RunCommand(index, 'e', nullptr, nullptr));
    // Checked while the host still holds the line: once it closes, the terminal's number is
    // free for the next pseudo-terminal another program opens.
    EXPECT_TRUE(Vanishes(emu.Paths[0]));
    devices.Close(index);
    EXPECT_TRUE(emu.Stop());
}

TEST(EmulatorProgram, RS232LoggerAnswersOnTheSecondTerminal)
{
    EmulatorProcess emu({"--blocks", "2"});
    ASSERT_TRUE(emu.Started);
    ASSERT_EQ(emu.Paths.size(), 2);
    QSerialPort port(emu.Paths[1]);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    port.setBaudRate(115200);
    auto ask = [&](char c, int n) {
        port.write(&c, 1);
        port.waitForBytesWritten(1000);
        QByteArray got;
        while (got.size() < n && (port.bytesAvailable() > 0 || port.waitForReadyRead(5000)))
            got += port.read(n - got.size());
        return got;
    };
    EXPECT_EQ(ask('F', 6), Hex("463203E80002"));
    const QByteArray first = ask('D', 256);
    EXPECT_EQ(first.size(), 256);
    port.close();
    ASSERT_TRUE(emu.Stop());
    const auto replies = emu.Frames(FrameLogEntry::SerialReply);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Hex("463203E80002"));
    EXPECT_EQ(replies[1], first);
}

TEST(EmulatorProgram, ShipsTheSampleFirmwareUpdate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.dfw");
    QProcess process;
    process.start(QStringLiteral(CONTROLLER_EMULATOR), {QStringLiteral("--make-firmware"), path});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == Emu::SampleFirmwareFile(Emu::SampleFirmwareImage()));
}

TEST(EmulatorProgram, HelpNamesEveryOptionAndFaultKind)
{
    QProcess process;
    process.start(QStringLiteral(CONTROLLER_EMULATOR), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const char* option : {"--run", "--blocks", "--pace", "--fault", "--log", "--rs232", "--no-rs232", "--make-firmware"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    for (int k = int(Emu::FaultKind::Silence); k <= int(Emu::FaultKind::SerialStall); ++k) {
        const QString name = Emu::FaultKindName(Emu::FaultKind(k));
        ASSERT_FALSE(name.isEmpty()) << k;
        EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("(^|[ ,(])%1([ ,@(]|$)").arg(name),
                                                     QRegularExpression::MultilineOption)))
            << qPrintable(name);
    }
}

#else

TEST(EmulatorProgram, NeedsPseudoTerminals)
{
    GTEST_SKIP() << "the emulator program is built on POSIX systems only";
}

#endif
