// The serial bridge library against the slave side of a pseudo-terminal that the test holds.
#include "devicelink/SerialBridgeLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace {

// The master side of a pseudo-terminal; its slave is the "bridge" the library opens.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        if (Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0)
            SlavePath = QString::fromLocal8Bit(ptsname(Master));
    }
    ~PseudoTerminal()
    {
        if (Master >= 0)
            close(Master);
    }
    bool Ok() const { return Master >= 0 && !SlavePath.isEmpty(); }
    void Send(const char* text) const { ASSERT_EQ(write(Master, text, strlen(text)), ssize_t(strlen(text))); }
    // Whatever the slave side wrote, waiting up to two seconds for n bytes.
    std::string Take(size_t n) const
    {
        std::string got;
        while (got.size() < n) {
            pollfd p {Master, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                break;
            char buffer[64];
            const ssize_t r = read(Master, buffer, sizeof buffer);
            if (r <= 0)
                break;
            got.append(buffer, size_t(r));
        }
        return got;
    }

    int Master = -1;
    QString SlavePath;
};

class ScopedPorts {
public:
    explicit ScopedPorts(const QString& value) { qputenv("DRAVELMONT_PORTS", value.toLocal8Bit()); }
    ~ScopedPorts() { qunsetenv("DRAVELMONT_PORTS"); }
};

class SerialBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.Ok());
        ports = std::make_unique<ScopedPorts>(pty.SlavePath);
        int32_t count = 0;
        ASSERT_EQ(lib.GetNumDevices(&count), 0);
        ASSERT_GE(count, 1);
        ASSERT_EQ(lib.Open(count - 1, &handle), 0);
        ASSERT_EQ(lib.SetLineControl(handle, 0x0800), 0);
        ASSERT_EQ(lib.SetBaudRate(handle, 38400), 0);
    }

    PseudoTerminal pty;
    std::unique_ptr<ScopedPorts> ports;
    SerialBridgeLibrary lib;
    int32_t handle = -1;
};

TEST(SerialBridgePorts, EnvironmentPortsThatExistFollowInTheirOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a"), b = dir.filePath("b"), c = dir.filePath("c");
    for (const QString& path : {a, b, c}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ScopedPorts scoped(a + "::" + dir.filePath("gone") + ":" + b + ":" + c);
    const auto ports = SerialBridgeLibrary::ListPorts();
    ASSERT_GE(ports.size(), 3u);
    const size_t n = ports.size();
    EXPECT_EQ(ports[n - 3].Location.toStdString(), a.toStdString());
    EXPECT_EQ(ports[n - 2].Location.toStdString(), b.toStdString()) << "a path that does not exist is not listed";
    EXPECT_EQ(ports[n - 1].Location.toStdString(), c.toStdString());

    SerialBridgeLibrary lib;
    int32_t count = 0;
    ASSERT_EQ(lib.GetNumDevices(&count), 0);
    EXPECT_EQ(count, int32_t(n));
    char small[5];
    EXPECT_EQ(lib.GetProductString(count - 2, small, sizeof small, 1), 0);
    EXPECT_EQ(std::string(small), b.left(4).toStdString());
    EXPECT_NE(lib.GetProductString(count, small, sizeof small, 1), 0);
    int32_t handle = -1;
    EXPECT_NE(lib.Open(count - 3, &handle), 0) << "a path that is no port";
    EXPECT_NE(lib.Open(count, &handle), 0);
}

TEST(SerialBridgePorts, AVanishedPortLeavesItsNumberToTheNext)
{
    // Two controllers' terminals, each named by a link as a port path; the first goes away.
    auto first = std::make_unique<PseudoTerminal>();
    PseudoTerminal second;
    ASSERT_TRUE(first->Ok());
    ASSERT_TRUE(second.Ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString firstPath = dir.filePath("first"), secondPath = dir.filePath("second");
    ASSERT_TRUE(QFile::link(first->SlavePath, firstPath));
    ASSERT_TRUE(QFile::link(second.SlavePath, secondPath));
    ScopedPorts scoped(firstPath + ":" + secondPath);

    SerialBridgeLibrary lib;
    int32_t before = 0;
    ASSERT_EQ(lib.GetNumDevices(&before), 0);
    ASSERT_GE(before, 2);
    char description[256];
    ASSERT_EQ(lib.GetProductString(before - 2, description, sizeof description, 1), 0);
    EXPECT_EQ(std::string(description), firstPath.toStdString());

    first.reset();
    // The link's terminal is gone; its number may be taken at once by another program's
    // terminal, so the path goes too, as the terminal's own path does.
    QFile::remove(firstPath);
    int32_t after = 0;
    ASSERT_EQ(lib.GetNumDevices(&after), 0);
    ASSERT_EQ(after, before - 1);
    ASSERT_EQ(lib.GetProductString(after - 1, description, sizeof description, 1), 0);
    EXPECT_EQ(std::string(description), secondPath.toStdString());
    int32_t handle = -1;
    ASSERT_EQ(lib.Open(after - 1, &handle), 0);
    ASSERT_EQ(lib.SetLineControl(handle, 0x0800), 0);
    int32_t written = 0;
    const uint8_t frame[] = {0x03, 0x85, 0x64};
    ASSERT_EQ(lib.Write(handle, frame, 3, &written), 0);
    EXPECT_EQ(second.Take(3), "\x03\x85\x64") << "the number now reaches the second controller";
}

TEST_F(SerialBridge, WriteReachesTheOtherSide)
{
    int32_t written = 0;
    const uint8_t frame[] = {0x03, 0x85, 0x64};
    ASSERT_EQ(lib.Write(handle, frame, 3, &written), 0);
    EXPECT_EQ(written, 3);
    EXPECT_EQ(pty.Take(3), "\x03\x85\x64");
}

TEST_F(SerialBridge, ReadGathersUntilTheCount)
{
    lib.SetTimeouts(5000, 50);
    pty.Send("ab");
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.Send("cd");
    });
    uint8_t buffer[8] = {};
    int32_t got = 0;
    const int result = lib.Read(handle, buffer, 4, &got);
    later.join();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(got, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "abcd");
}

TEST_F(SerialBridge, ReadGathersWithinItsTimeOutAndReturnsAShortCount)
{
    // Bytes that come while the read waits are taken; when the count is not reached the read
    // ends with what it has and no failure. How long it waited is the benches' concern.
    lib.SetTimeouts(2000, 50);
    pty.Send("xy");
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.Send("z");
    });
    uint8_t buffer[8] = {};
    int32_t got = 0;
    const int result = lib.Read(handle, buffer, 8, &got);
    later.join();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(got, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "xyz");
}

TEST_F(SerialBridge, AGoneOtherSideFailsWritesAndReads)
{
    lib.SetTimeouts(50, 50);
    close(pty.Master);
    pty.Master = -1;
    const uint8_t frame[] = {0x03, 0x85, 0x64};
    int32_t written = -1;
    EXPECT_NE(lib.Write(handle, frame, 3, &written), 0);
    EXPECT_EQ(written, 0);
    uint8_t buffer[4] = {};
    int32_t got = -1;
    EXPECT_NE(lib.Read(handle, buffer, 4, &got), 0);
    EXPECT_EQ(got, 0);
}

TEST_F(SerialBridge, LineWordsAndHandles)
{
    // A pseudo-terminal carries 8 bits without parity only; stop bits it takes.
    EXPECT_EQ(lib.SetLineControl(handle, 0x0802), 0);
    EXPECT_EQ(lib.SetLineControl(handle, 0x0800), 0);
    EXPECT_NE(lib.SetLineControl(handle, 0x0900), 0);
    EXPECT_NE(lib.SetLineControl(handle, 0x0803), 0);
    EXPECT_NE(lib.SetLineControl(handle, 0x0850), 0);
    EXPECT_EQ(lib.FlushBuffers(handle, 1, 1), 0);
    EXPECT_EQ(lib.SetFlowControl(handle, 0, 1, 2, 0, 0, 0), 0);

    uint8_t buffer[2];
    int32_t n = 0;
    EXPECT_NE(lib.Read(handle + 100, buffer, 2, &n), 0);
    EXPECT_NE(lib.Write(handle + 100, buffer, 2, &n), 0);
    EXPECT_EQ(lib.Close(handle), 0);
    EXPECT_NE(lib.Close(handle), 0);
    EXPECT_NE(lib.Read(handle, buffer, 2, &n), 0);
}

} // namespace

TEST_F(SerialBridge, AnOpenPortIsAttachedUntilItsTerminalVanishes)
{
    EXPECT_TRUE(lib.IsAttached(handle));
    EXPECT_FALSE(lib.IsAttached(handle + 100)) << "a handle never opened";
    close(pty.Master);
    pty.Master = -1;
    EXPECT_FALSE(lib.IsAttached(handle)) << "the other side closed the pseudo-terminal";
}
