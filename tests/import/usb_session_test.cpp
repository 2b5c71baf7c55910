// The USB import against the in-process controller: connect, blocks, watchdog, end of exchange.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "viewer/core/USBImportSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Connect = TUSBImportSession::ConnectResult;
using Block = TUSBImportSession::BlockResult;
using Watch = TUSBImportSession::WatchdogResult;
using Emu::FrameLogEntry;

// Forwards to the emulator, but lets the controller skip one chunk: before the n-th 'm' goes
// out an extra 'm' is answered and swallowed, so that request gets the following chunk.
class ChunkSkippingBridge : public BridgeLibrary {
public:
    ChunkSkippingBridge(Emu::EmulatedBridgeLibrary& inner, int skipBefore) : FInner(inner), FSkipBefore(skipBefore) {}
    int GetNumDevices(int32_t* c) override { return FInner.GetNumDevices(c); }
    int GetProductString(int d, char* b, int s, int o) override { return FInner.GetProductString(d, b, s, o); }
    int Open(int d, int32_t* h) override { return FInner.Open(d, h); }
    int Close(int32_t h) override { return FInner.Close(h); }
    int Read(int32_t h, uint8_t* b, int n, int32_t* r) override { return FInner.Read(h, b, n, r); }
    int Write(int32_t h, const uint8_t* b, int n, int32_t* w) override
    {
        if (n == 3 && b[2] == 'm' && ++FChunkRequests == FSkipBefore) {
            int32_t done = 0;
            FInner.Write(h, b, n, &done);
            uint8_t swallow[3 + 36];
            FInner.Read(h, swallow, int(sizeof swallow), &done);
        }
        return FInner.Write(h, b, n, w);
    }
    int FlushBuffers(int32_t h, int tx, int rx) override { return FInner.FlushBuffers(h, tx, rx); }
    int SetTimeouts(int r, int w) override { return FInner.SetTimeouts(r, w); }
    int SetBaudRate(int32_t h, int32_t b) override { return FInner.SetBaudRate(h, b); }
    int SetLineControl(int32_t h, uint16_t w) override { return FInner.SetLineControl(h, w); }
    int SetFlowControl(int32_t h, int a, int b, int c, int d, int e, int f) override
    {
        return FInner.SetFlowControl(h, a, b, c, d, e, f);
    }

private:
    Emu::EmulatedBridgeLibrary& FInner;
    int FSkipBefore;
    int FChunkRequests = 0;
};

std::vector<Emu::RawRecord> Records(int n)
{
    std::vector<Emu::RawRecord> r;
    for (int k = 0; k < n; ++k)
        r.push_back({uint16_t(k % 1024), uint16_t((7 * k) % 1024), uint16_t((3 * k + 60) % 1024), int16_t(k % 511 - 255)});
    return r;
}

template <typename T> T At(const QByteArray& bytes, int offset)
{
    T v;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

struct UsbSession : ::testing::Test {
    Emu::EmulatedBridgeLibrary lib{1};
    TUSBDevices devices{&lib};
    TUSBImportSession session{&devices};
    QTemporaryDir dir;
    QString path = dir.filePath("Last Import.zvr");

    void SetUp() override
    {
        lib.Pacing = false;
        ASSERT_EQ(devices.Enumerate(), 1);
    }
    Emu::ControllerModel& Controller() { return lib.Device(0); }

    // Ticks the data timer while blocks are good, as the window does.
    Block ReadAll(int limit = 5000)
    {
        Block r = Block::Good;
        for (int i = 0; i < limit && r == Block::Good; ++i)
            r = session.ReadBlock();
        return r;
    }
    std::vector<QByteArray> Requests(char letter)
    {
        std::vector<QByteArray> out;
        for (const QByteArray& f : Controller().Frames(FrameLogEntry::Request))
            if (f.size() >= 3 && f[2] == letter)
                out.push_back(f);
        return out;
    }
    QByteArray Saved()
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(UsbSession, OneBlockGivesFiftySamples)
{
    const auto records = Records(51);
    Controller().UseRecords(records, {50, 1000});
    ASSERT_EQ(session.Connect(0, {8, 8, -1}), Connect::Reading);
    EXPECT_EQ(session.FBlockCount, 1);
    EXPECT_EQ(session.FZeroOffset, 50);
    EXPECT_EQ(session.FScaleFactor, 1.0f);
    EXPECT_EQ(ReadAll(), Block::Complete);
    EXPECT_EQ(session.Progress(), 100);
    EXPECT_EQ(session.RecordCount(), 51);

    ASSERT_EQ(session.Finish(path), TImportSave::Saved);
    EXPECT_FALSE(devices.IsOpen(0));
    EXPECT_EQ(Requests('d').size(), 1u);
    const QByteArray file = Saved();
    ASSERT_EQ(file.size(), 1024 + 50 * 8);
    EXPECT_EQ(At<int32_t>(file, 8), 50);
    EXPECT_DOUBLE_EQ(At<double>(file, 87), 0.835584);
    for (int k = 1; k < 51; ++k) {
        const SampleRecord expected = Emu::ConvertRecord(records[size_t(k)], 1.0f, 50);
        ASSERT_EQ(std::memcmp(file.constData() + 1024 + (k - 1) * 8, &expected, 8), 0) << k;
    }
    // The exchange as the controller saw it: one block asked for by number 0.
    ASSERT_EQ(Requests('l').size(), 1u);
    EXPECT_EQ(Requests('l')[0].mid(3), QByteArray(2, '\0'));
    EXPECT_EQ(Requests('m').size(), 8u);
}

TEST_F(UsbSession, ExchangeRunsInTheControllersOrder)
{
    Controller().UseRecords(Records(102), {0, 1000});
    ASSERT_EQ(session.Connect(0, {8, 10, -1}), Connect::Reading);
    EXPECT_EQ(ReadAll(), Block::Complete);
    ASSERT_EQ(session.Finish(path), TImportSave::Saved);

    QByteArray letters;
    std::vector<QByteArray> data;
    for (const QByteArray& f : Controller().Frames(FrameLogEntry::Request)) {
        ASSERT_GE(f.size(), 3);
        letters.append(f[2]);
        data.push_back(f.mid(3));
    }
    const QByteArray block = "l" + QByteArray(8, 'm') + "n";
    EXPECT_EQ(letters, "eokkk" + block + block + "d");
    // 'o' carries 1 and the divisor of 115200; the three reads: count, divisor, zero offset.
    EXPECT_EQ(data[1], QByteArray("\x01\x08", 2));
    EXPECT_EQ(data[2], QByteArray("\x1F\x00\x02\x00", 4));
    EXPECT_EQ(data[3], QByteArray("\x21\x00\x02\x00", 4));
    EXPECT_EQ(data[4], QByteArray("\x19\x00\x02\x00", 4));
    EXPECT_EQ(data[5], QByteArray("\x00\x00", 2));
    EXPECT_EQ(data[15], QByteArray("\x01\x00", 2));
}

TEST_F(UsbSession, SegmentsReadExactlyThatManyBlocks)
{
    Controller().UseRecords(Records(51 * 3), {0, 1000});
    ASSERT_EQ(session.Connect(0, {8, 8, 1024}), Connect::Reading);
    EXPECT_EQ(ReadAll(), Block::Complete);
    const auto l = Requests('l');
    ASSERT_EQ(l.size(), 1024u);
    EXPECT_EQ(uint8_t(l.back()[3]) | uint8_t(l.back()[4]) << 8, 1023);
    EXPECT_EQ(session.RecordCount(), 1024 * 51);

    // Outside 1..65535 the controller's count holds.
    for (int segments : {-1, 0, 65536}) {
        SCOPED_TRACE(segments);
        ASSERT_EQ(session.Connect(0, {8, 8, segments}), Connect::Reading);
        EXPECT_EQ(session.FBlockCount, 3);
    }
}

TEST_F(UsbSession, ConnectFailures)
{
    struct Case {
        const char* name;
        const char* faults;
        int divisor;
        int count;
        Connect expected;
    } cases[] = {
        {"no answer to e", "silence:e", 1000, 2, Connect::ConnectionFailure},
        {"k refused", "silence:k@2", 1000, 2, Connect::ConnectionFailure},
        {"divisor 0", "", 0, 2, Connect::ConnectionFailure},
        {"empty storage", "", 1000, 0, Connect::StorageEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emu::EmulatedBridgeLibrary l(1);
        l.Pacing = false;
        TUSBDevices d(&l);
        ASSERT_EQ(d.Enumerate(), 1);
        l.Device(0).UseRecords(Records(102), {0, 1000});
        l.Device(0).SetEepromU16(0x21, uint16_t(c.divisor));
        l.Device(0).SetEepromU16(0x1F, uint16_t(c.count));
        ASSERT_TRUE(l.Device(0).AddFaults(c.faults));
        TUSBImportSession s(&d);
        EXPECT_EQ(s.Connect(0, {8, 8, -1}), c.expected);
        EXPECT_EQ(s.Finish(dir.filePath("x.zvr")), TImportSave::Nothing);
        EXPECT_FALSE(d.IsOpen(0));
        // 'd' was attempted before the slot closed.
        EXPECT_EQ(l.Device(0).Calls('d'), 1);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x.zvr")));
}

TEST_F(UsbSession, RefusedBlockStopsAndTheWatchdogTellsWhen)
{
    struct Case {
        const char* faults;
        int goodBlocks;
        Watch verdict;
    } cases[] = {{"refuse:l@1", 0, Watch::DeviceNotFound}, {"refuse:l@3", 2, Watch::Interrupted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        Emu::EmulatedBridgeLibrary l(1);
        l.Pacing = false;
        TUSBDevices d(&l);
        ASSERT_EQ(d.Enumerate(), 1);
        l.Device(0).UseRecords(Records(51 * 5), {0, 1000});
        ASSERT_TRUE(l.Device(0).AddFaults(c.faults));
        TUSBImportSession s(&d);
        ASSERT_EQ(s.Connect(0, {8, 8, -1}), Connect::Reading);
        Block r = Block::Good;
        while (r == Block::Good)
            r = s.ReadBlock();
        EXPECT_EQ(r, Block::Bad);
        EXPECT_EQ(s.FBlockNo, c.goodBlocks);
        // 'n' is sent after a refused 'l' too, but no 'm'.
        EXPECT_EQ(l.Device(0).Calls('m'), 8 * c.goodBlocks);
        EXPECT_EQ(l.Device(0).Calls('n'), c.goodBlocks + 1);
        EXPECT_EQ(s.Watchdog(), Watch::Alive);
        EXPECT_EQ(s.Watchdog(), c.verdict);
        EXPECT_EQ(s.Finish(path), c.goodBlocks ? TImportSave::Saved : TImportSave::Nothing);
    }
}

TEST_F(UsbSession, ChunkOutOfOrderMakesTheBlockBad)
{
    ChunkSkippingBridge skipping(lib, 3);
    TUSBDevices d(&skipping);
    ASSERT_EQ(d.Enumerate(), 1);
    Controller().UseRecords(Records(102), {0, 1000});
    TUSBImportSession s(&d);
    ASSERT_EQ(s.Connect(0, {8, 8, -1}), Connect::Reading);
    EXPECT_EQ(s.ReadBlock(), Block::Bad);
    // The block was accepted and 'n' was sent and answered, still nothing is kept.
    EXPECT_EQ(s.FBlockNo, 1);
    EXPECT_EQ(s.RecordCount(), 0);
    EXPECT_EQ(Requests('n').size(), 1u);
}

TEST_F(UsbSession, BlockIsBadUnlessEveryStepSucceeds)
{
    struct Case {
        const char* faults;
        int chunkRequests; // the first bad chunk ends the loop
    } cases[] = {{"refuse:n@1", 8}, {"silence:m@3", 3}, {"bad-crc:m@5", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        Emu::EmulatedBridgeLibrary l(1);
        l.Pacing = false;
        TUSBDevices d(&l);
        ASSERT_EQ(d.Enumerate(), 1);
        l.Device(0).UseRecords(Records(102), {0, 1000});
        ASSERT_TRUE(l.Device(0).AddFaults(c.faults));
        TUSBImportSession s(&d);
        ASSERT_EQ(s.Connect(0, {8, 8, -1}), Connect::Reading);
        EXPECT_EQ(s.ReadBlock(), Block::Bad);
        EXPECT_EQ(s.FBlockNo, 1); // 'l' was accepted
        EXPECT_EQ(s.RecordCount(), 0);
        EXPECT_EQ(l.Device(0).Calls('m'), c.chunkRequests);
        EXPECT_EQ(l.Device(0).Calls('n'), 1); // sent whatever happened before
    }
}

TEST_F(UsbSession, SpeedSwitchFollowsTheDivisorSent)
{
    struct Case {
        const char* name;
        int code;
        const char* faults;
        int32_t rate;
    } cases[] = {
        {"115200 has its own divisor", 10, "", 115200},
        {"57600 sends the divisor of 38400", 9, "", 38400},
        {"low byte of the setting", 256 + 7, "", 19200},
        {"failed switch stays at boot-loader speed", 10, "silence:o", 38400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emu::EmulatedBridgeLibrary l(1);
        l.Pacing = true; // garbled bytes at a mismatched speed are what this is about
        TUSBDevices d(&l);
        ASSERT_EQ(d.Enumerate(), 1);
        l.Device(0).UseRecords(Records(102), {0, 1000});
        ASSERT_TRUE(l.Device(0).AddFaults(c.faults));
        TUSBImportSession s(&d);
        ASSERT_EQ(s.Connect(0, {8, c.code, -1}), Connect::Reading);
        EXPECT_EQ(l.HostBitRate(0), c.rate);
        EXPECT_EQ(l.Device(0).BitRate(), c.rate);
        Block r = Block::Good;
        while (r == Block::Good)
            r = s.ReadBlock();
        EXPECT_EQ(r, Block::Complete);
        EXPECT_EQ(s.RecordCount(), 102);
    }
}

TEST_F(UsbSession, FinishMidTransferWritesWhatArrived)
{
    Controller().UseRecords(Records(51 * 4), {0, 1000});
    ASSERT_EQ(session.Connect(0, {8, 8, -1}), Connect::Reading);
    EXPECT_EQ(session.ReadBlock(), Block::Good);
    EXPECT_EQ(session.ReadBlock(), Block::Good);
    ASSERT_EQ(session.Finish(path), TImportSave::Saved);
    EXPECT_EQ(At<int32_t>(Saved(), 8), 101);
    EXPECT_DOUBLE_EQ(At<double>(Saved(), 87), 102 * 16.384 * 0.001);
    EXPECT_EQ(Requests('d').size(), 1u);
}

} // namespace
