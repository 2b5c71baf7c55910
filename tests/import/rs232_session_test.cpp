// The RS-232 import against a scripted logger: header, block requests, completion, failures.
#include "emulator/SerialLoggerModel.h"
#include "tests/import/support/FakeLogger.h"
#include "viewer/core/RS232ImportSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Poll = TRS232ImportSession::PollResult;
using Watch = TRS232ImportSession::WatchdogResult;

QByteArray Header(uint8_t z, uint16_t d, uint16_t n)
{
    const char h[6] = {'F', char(z), char(d >> 8), char(d & 0xFF), char(n >> 8), char(n & 0xFF)};
    return QByteArray(h, 6);
}

struct Rs232Session : ::testing::Test {
    FakeLogger logger;
    std::vector<int> sleeps;
    TRS232ImportSession session{&logger, [this](int ms) { sleeps.push_back(ms); }};
    QTemporaryDir dir;

    // Polls until something other than Reading happens, at most limit times.
    Poll Run(int limit = 100)
    {
        Poll r = Poll::Waiting;
        for (int i = 0; i < limit; ++i) {
            r = session.Poll();
            if (r != Poll::Reading)
                return r;
        }
        return r;
    }

    QByteArray Saved(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

template <typename T> T At(const QByteArray& bytes, int offset)
{
    T v;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

TEST_F(Rs232Session, StoresTheAnnouncedBlocksAndEndsOnTheExtraOne)
{
    logger.Header = Header(0x32, 0, 2); // divisor 0 taken as 1
    logger.Blocks = {SerialBlock(0), SerialBlock(60), SerialBlock(120)};
    ASSERT_TRUE(session.Connect("/dev/ttyS7", {5, -1}));
    EXPECT_EQ(logger.OpenedName, "/dev/ttyS7");
    EXPECT_EQ(logger.Sent, "F");

    EXPECT_EQ(Run(), Poll::Complete);
    EXPECT_EQ(logger.Sent, "FDDD");
    EXPECT_EQ(session.FZeroOffset, 50);
    EXPECT_EQ(session.FScaleFactor, 1000.0f);
    EXPECT_EQ(session.RecordCount(), 102);
    EXPECT_EQ(session.FRecordsSeen, 103);
    // 100 ms after opening, then the delay before each of the three 'D'.
    EXPECT_EQ(sleeps, (std::vector<int>{100, 5, 5, 5}));

    const QString path = dir.filePath("Last Import.zvr");
    ASSERT_EQ(session.Finish(path), TImportSave::Saved);
    EXPECT_FALSE(logger.IsOpen());
    const QByteArray file = Saved(path);
    ASSERT_EQ(file.size(), 1024 + 101 * 8);
    EXPECT_EQ(At<int32_t>(file, 8), 101);
    EXPECT_DOUBLE_EQ(At<double>(file, 87), 103 * 16.384 * 0.001);
    // Sample 1 is record 1 of block 1: T = 1, U = 2, I = 103 with Z = 50, R = 1.
    EXPECT_EQ(At<int16_t>(file, 1024), 1000);
    EXPECT_EQ(At<int16_t>(file, 1026), 2000);
    EXPECT_EQ(At<int16_t>(file, 1028), int16_t(int(float((103.0L - 50) * 4 * 0.1L * 1000))));
    // Sample 51 is record 0 of block 2: T = 60 scaled by 1000.
    EXPECT_EQ(At<int16_t>(file, 1024 + 50 * 8), 60000 - 65536);
}

TEST_F(Rs232Session, SegmentsOverrideTheHeaderCountOnlyWithinRange)
{
    struct Case {
        int segments;
        const char* sent;
        int records;
    } cases[] = {{1, "FDD", 51}, {-1, "FDDD", 102}, {0, "FDDD", 102}, {65536, "FDDD", 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        logger.Sent.clear();
        logger.Header = Header(0, 1000, 2);
        logger.Blocks = {SerialBlock(0), SerialBlock(0), SerialBlock(0), SerialBlock(0)};
        ASSERT_TRUE(session.Connect("p", {0, c.segments}));
        EXPECT_EQ(Run(), Poll::Complete);
        EXPECT_EQ(logger.Sent, c.sent);
        EXPECT_EQ(session.RecordCount(), c.records);
    }
}

TEST_F(Rs232Session, LastRequestUnansweredIsAnInterruption)
{
    logger.Header = Header(0, 1000, 2);
    logger.Blocks = {SerialBlock(0), SerialBlock(0)};
    ASSERT_TRUE(session.Connect("p", {0, -1}));
    EXPECT_EQ(Run(), Poll::Waiting);
    EXPECT_EQ(logger.Sent, "FDDD");
    EXPECT_EQ(session.Watchdog(), Watch::Alive);
    EXPECT_EQ(session.Poll(), Poll::Waiting);
    EXPECT_EQ(session.Watchdog(), Watch::Interrupted);
    // What was decoded is still written.
    const QString path = dir.filePath("x.zvr");
    EXPECT_EQ(session.Finish(path), TImportSave::Saved);
    EXPECT_EQ(At<int32_t>(Saved(path), 8), 101);
    EXPECT_DOUBLE_EQ(At<double>(Saved(path), 87), 102 * 16.384 * 0.001);
}

TEST_F(Rs232Session, SilentLoggerIsNotFound)
{
    ASSERT_TRUE(session.Connect("p", {0, -1}));
    EXPECT_EQ(session.Poll(), Poll::Waiting);
    EXPECT_EQ(session.Watchdog(), Watch::DeviceNotFound);
    EXPECT_EQ(session.Finish(dir.filePath("x.zvr")), TImportSave::Nothing);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.zvr")));
}

TEST_F(Rs232Session, EmptyLoggerAsksForNoBlock)
{
    logger.Header = Header(0, 1000, 0);
    ASSERT_TRUE(session.Connect("p", {0, -1}));
    EXPECT_EQ(session.Poll(), Poll::Empty);
    EXPECT_EQ(logger.Sent, "F");
}

TEST_F(Rs232Session, StrayByteBeforeTheHeaderIsCleared)
{
    logger.StrayOnOpen = QByteArray(1, '\0');
    logger.Header = Header(0, 1000, 1);
    logger.Blocks = {SerialBlock(0), SerialBlock(0)};
    ASSERT_TRUE(session.Connect("p", {0, -1}));
    EXPECT_EQ(Run(), Poll::Complete);
}

TEST_F(Rs232Session, HeaderWithoutItsLetterIsDroppedAndNotRequestedAgain)
{
    logger.Header = QByteArray("G\x00\x03\xE8\x00\x01", 6);
    ASSERT_TRUE(session.Connect("p", {0, -1}));
    EXPECT_EQ(session.Poll(), Poll::HeaderSkipped);
    EXPECT_EQ(session.Poll(), Poll::Waiting);
    EXPECT_EQ(logger.Sent, "F");
    EXPECT_TRUE(session.FAwaitHeader);
}

TEST_F(Rs232Session, PortThatWillNotOpen)
{
    logger.Openable = false;
    EXPECT_FALSE(session.Connect("p", {0, -1}));
    EXPECT_TRUE(logger.Sent.isEmpty());
}

TEST_F(Rs232Session, DelayIsBoundedToOneSecond)
{
    logger.Header = Header(0, 1000, 1);
    logger.Blocks = {SerialBlock(0), SerialBlock(0)};
    ASSERT_TRUE(session.Connect("p", {600000, -1}));
    EXPECT_EQ(Run(), Poll::Complete);
    EXPECT_EQ(sleeps, (std::vector<int>{100, 1000, 1000}));
}

// The emulator's RS-232 logger behind the port interface.
class EmulatedLoggerPort : public TLoggerPort {
public:
    explicit EmulatedLoggerPort(Emu::SerialLoggerModel& logger) : FLogger(logger) {}
    bool Open(const QString&) override { return FOpen = true; }
    void Close() override { FOpen = false; }
    bool IsOpen() const override { return FOpen; }
    int BytesWaiting() override { return int(FInput.size()); }
    int Read(uint8_t* buffer, int n) override
    {
        const int got = std::min(n, int(FInput.size()));
        std::memcpy(buffer, FInput.constData(), size_t(got));
        FInput.remove(0, got);
        return got;
    }
    bool SendByte(uint8_t byte) override
    {
        FLogger.Receive(byte, FInput);
        return true;
    }
    void ClearInput() override { FInput.clear(); }

private:
    Emu::SerialLoggerModel& FLogger;
    QByteArray FInput;
    bool FOpen = false;
};

TEST(Rs232SessionEmulated, ImportsTheEmulatedLoggersRun)
{
    std::vector<Emu::RawRecord> records;
    for (int k = 0; k < 3 * 51; ++k)
        records.push_back({uint16_t(k * 5 % 1024), uint16_t(700 + k % 200), uint16_t(40 + k % 500), int16_t(k % 1000 - 500)});
    for (int stallAfter : {-1, 3}) {
        SCOPED_TRACE(stallAfter);
        Emu::ControllerModel controller;
        controller.UseRecords(records, {30, 250});
        Emu::SerialLoggerModel logger(controller);
        logger.StallAfter = stallAfter;
        EmulatedLoggerPort port(logger);
        TRS232ImportSession session(&port, {});
        ASSERT_TRUE(session.Connect("emulated", {0, -1}));
        Poll r = Poll::Reading;
        for (int i = 0; i < 10 && r == Poll::Reading; ++i)
            r = session.Poll();
        ASSERT_EQ(session.FBlockCount, 3);
        if (stallAfter < 0) {
            EXPECT_EQ(r, Poll::Complete);
        } else {
            // The logger answers the announced blocks but not the extra request.
            EXPECT_EQ(r, Poll::Waiting);
            EXPECT_EQ(session.Watchdog(), Watch::Alive);
            EXPECT_EQ(session.Watchdog(), Watch::Interrupted);
        }
        ASSERT_EQ(session.Buffer()->Samples().size(), records.size() - 1);
        for (size_t k = 1; k < records.size(); ++k) {
            const SampleRecord expected = Emu::ConvertRecord(records[k], Emu::ScaleOf(250), 30);
            ASSERT_EQ(std::memcmp(&session.Buffer()->Samples()[k - 1], &expected, sizeof expected), 0) << k;
        }
    }
}

TEST(Rs232SessionEmulated, AFullMemoryImportsCompletely)
{
    // The run fills every block, so the request that ends the transfer asks past the memory.
    Emu::ControllerModel controller;
    controller.UseSyntheticRun(Emu::DefaultCapacityBlocks);
    const Emu::LoggerMemory& memory = controller.Logger();
    ASSERT_EQ(memory.BlockCount(), memory.Capacity());
    Emu::SerialLoggerModel logger(controller);
    EmulatedLoggerPort port(logger);
    TRS232ImportSession session(&port, {});
    ASSERT_TRUE(session.Connect("emulated", {0, -1}));
    Poll r = Poll::Reading;
    for (int i = 0; i < 2 * Emu::DefaultCapacityBlocks && r == Poll::Reading; ++i)
        r = session.Poll();
    ASSERT_EQ(session.FBlockCount, Emu::DefaultCapacityBlocks);
    EXPECT_EQ(r, Poll::Complete);
    EXPECT_EQ(session.Watchdog(), Watch::Alive);
    EXPECT_EQ(logger.NextBlock(), Emu::DefaultCapacityBlocks + 1) << "one 'D' past the announced blocks";
    const size_t records = size_t(Emu::DefaultCapacityBlocks) * Emu::RecordsPerBlock;
    ASSERT_EQ(session.Buffer()->Samples().size(), records - 1);
    const float scale = Emu::ScaleOf(memory.Values().ScaleDivisor);
    const int zero = memory.Values().ZeroOffset;
    for (const int block : {0, Emu::DefaultCapacityBlocks / 2, Emu::DefaultCapacityBlocks - 1}) {
        SCOPED_TRACE(block);
        for (int k = block == 0 ? 1 : 0; k < Emu::RecordsPerBlock; ++k) {
            const Emu::RawRecord raw = Emu::UnpackRecord(memory.Block(block) + k * Emu::RecordSize);
            const SampleRecord expected = Emu::ConvertRecord(raw, scale, zero);
            const size_t sample = size_t(block) * Emu::RecordsPerBlock + size_t(k) - 1;
            ASSERT_EQ(std::memcmp(&session.Buffer()->Samples()[sample], &expected, sizeof expected), 0) << k;
        }
    }
}

} // namespace
