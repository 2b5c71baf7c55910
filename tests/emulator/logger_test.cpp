// Logger memory: the emulator's blocks decoded by a decoder of this test's own, written from the
// record layout and conversion rules, and the runs the memory is filled with.
#include "emulator/ControllerModel.h"
#include "emulator/LoggerMemory.h"
#include "emulator/SerialLoggerModel.h"
#include "tests/support/RunBytes.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Sample {
    int T, U, I, R;
    bool operator==(const Sample&) const = default;
};

// Record b0..b4 -> sample, as the viewer converts it.
Sample Decode(const uint8_t* b, uint16_t divisor, int zero)
{
    const int t = b[0] | ((b[4] & 0xC0) << 2);
    const int u = b[1] | ((b[4] & 0x30) << 4);
    const int i = b[2] | ((b[4] & 0x0C) << 6);
    const int r = b[3] | ((b[4] & 0x03) << 8);
    const int signedR = (r & 0x200) ? -(r & 0x1FF) : r;
    const float scale = float(1000.0 / divisor);
    const long double ext = scale;
    auto low16 = [](long double v) { return int(int16_t(int32_t(v))); };
    Sample s;
    s.T = low16(std::trunc(t * ext));
    s.U = low16(std::trunc(u * ext));
    const float current = float((static_cast<long double>(float(i)) - zero) * 4 * 0.1L * ext);
    s.I = low16(std::trunc(current));
    const float throttle = float(static_cast<long double>(signedR) * (100.0 / 511.0));
    s.R = low16(std::trunc(throttle));
    return s;
}

Sample Of(const SampleRecord& r) { return {r.Temperature, r.Voltage, r.Current, r.Throttle}; }

// Every record of the first n blocks in the USB layout, in order.
std::vector<Sample> DecodeUsb(const Emu::LoggerMemory& memory, int blocks, uint16_t divisor, int zero)
{
    std::vector<Sample> out;
    for (int b = 0; b < blocks; ++b)
        for (int k = 0; k < 51; ++k)
            out.push_back(Decode(memory.Block(b) + 5 * k, divisor, zero));
    return out;
}

QByteArray RunFile(const std::vector<SampleRecord>& samples)
{
    std::vector<RunBytes::Sample> records;
    for (const SampleRecord& s : samples)
        records.push_back({s.Temperature, s.Voltage, s.Current, s.Throttle});
    return RunBytes::Zvr(records, {});
}

} // namespace

TEST(LoggerFormat, DecoderOfThisTestMeetsTheDocumentedRecords)
{
    struct Case {
        std::array<uint8_t, 5> bytes;
        uint16_t divisor;
        int zero;
        Sample expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 1000, 0, {0, 0, 0, 0}},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1000, 0, {1023, 1023, 409, -100}},
        {{0x10, 0x20, 0x30, 0xFF, 0x03}, 1000, 0, {16, 32, 19, -100}},
        {{0x10, 0x20, 0x30, 0xFF, 0x01}, 1000, 0, {16, 32, 19, 100}},
        {{25, 0, 0, 0, 0}, 1000, 0, {25, 0, 0, 0}},
        {{3, 0, 0, 0, 0}, 3, 0, {1000, 0, 0, 0}},
        {{0, 0, 40, 0, 0}, 1000, 50, {0, 0, -4, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes.data(), c.divisor, c.zero), c.expected);
}

TEST(LoggerFormat, PackedReadingsComeBackFromTheBits)
{
    for (int v = 0; v < 1024; v += 7) {
        Emu::RawRecord raw;
        raw.T = uint16_t(v);
        raw.U = uint16_t(1023 - v);
        raw.I = uint16_t((v * 5) % 1024);
        raw.R = int16_t((v % 1023) - 511);
        uint8_t bytes[5];
        Emu::PackRecord(raw, bytes);
        const Sample s = Decode(bytes, 1000, 0);
        EXPECT_EQ(s.T, v);
        EXPECT_EQ(s.U, 1023 - v);
        const Emu::RawRecord back = Emu::UnpackRecord(bytes);
        EXPECT_EQ(back.R, raw.R);
    }
}

TEST(LoggerFormat, StoredRunDecodesToItsSamplesAfterTheSkippedRecord)
{
    struct Case {
        uint16_t zero;
        uint16_t divisor;
    };
    const std::vector<SampleRecord> run = Emu::SyntheticRun(300, 7);
    for (const Case c : {Case{50, 1000}, Case{0, 1000}, Case{17, 1200}}) {
        SCOPED_TRACE(c.divisor);
        Emu::LoggerMemory memory(16);
        EXPECT_EQ(memory.StoreSamples(run.data(), int(run.size()), {c.zero, c.divisor}), 0);
        ASSERT_EQ(memory.BlockCount(), 6); // 301 records
        const std::vector<Sample> decoded = DecodeUsb(memory, 6, c.divisor, c.zero);
        for (size_t i = 0; i < run.size(); ++i)
            ASSERT_EQ(decoded[i + 1], Of(run[i])) << "sample " << i;
        // The last block is filled up with the last sample.
        EXPECT_EQ(decoded.back(), Of(run.back()));
    }
}

TEST(LoggerFormat, ValuesTheConversionCannotReachAreCounted)
{
    // Scale 2: odd temperatures and voltages have no reading.
    std::vector<SampleRecord> run = {{10, 20, 0, 0}, {11, 20, 0, 0}, {12, 21, 0, 0}};
    Emu::LoggerMemory memory(4);
    EXPECT_EQ(memory.StoreSamples(run.data(), 3, {0, 500}), 2);
    const std::vector<Sample> decoded = DecodeUsb(memory, 1, 500, 0);
    EXPECT_EQ(decoded[1], (Sample{10, 20, 0, 0}));
    EXPECT_LE(std::abs(decoded[2].T - 11), 1);
}

TEST(LoggerFormat, SerialBlocksCarryTheSameRecordsOneByteLater)
{
    Emu::LoggerMemory memory(4);
    memory.Generate(2, {});
    uint8_t serial[256];
    memory.SerialBlock(1, serial);
    EXPECT_EQ(0, std::memcmp(serial + 1, memory.Block(1), 255));
}

TEST(LoggerFormat, RunFileFillsTheLoggerAndItsBlockCount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<SampleRecord> run = {{300, 800, 12, 55}, {301, 790, 40, 100}, {302, 795, -2, -60}};
    const QString path = dir.filePath("run.zvr");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(RunFile(run));
    f.close();
    Emu::ControllerModel model;
    ASSERT_TRUE(model.UseRunFile(path, {50, 1000}));
    EXPECT_EQ(model.EepromU16(0x1F), 1);
    const std::vector<Sample> decoded = DecodeUsb(model.Logger(), 1, 1000, 50);
    for (size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(decoded[i + 1], Of(run[i]));

    QString error;
    EXPECT_FALSE(model.UseRunFile(dir.filePath("missing.zvr"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LoggerFormat, SyntheticRunLooksLikeLapsOfARace)
{
    Emu::ControllerModel model; // the default run
    const int blocks = model.Logger().BlockCount();
    EXPECT_GE(blocks * 51 * 0.016384, 120.0) << "a few minutes";
    const std::vector<Sample> s = DecodeUsb(model.Logger(), blocks, model.EepromU16(0x21), model.EepromU16(0x19));
    int fullPhases = 0, brakeSamples = 0, rollSamples = 0;
    double currentFull = 0, currentIdle = 0, voltFull = 0, voltIdle = 0;
    int nFull = 0, nIdle = 0;
    bool inFull = false;
    for (size_t i = 200; i < s.size(); ++i) {
        const bool full = s[i].R >= 95;
        fullPhases += full && !inFull;
        inFull = full;
        brakeSamples += s[i].R <= -30;
        rollSamples += std::abs(s[i].R) <= 5;
        if (full) {
            currentFull += s[i].I;
            voltFull += s[i].U;
            ++nFull;
        } else if (std::abs(s[i].R) <= 5) {
            currentIdle += s[i].I;
            voltIdle += s[i].U;
            ++nIdle;
        }
    }
    EXPECT_GE(fullPhases, 10);
    EXPECT_GT(brakeSamples, 100);
    EXPECT_GT(rollSamples, 100);
    ASSERT_GT(nFull, 0);
    ASSERT_GT(nIdle, 0);
    EXPECT_GT(currentFull / nFull, currentIdle / nIdle + 40) << "current follows the throttle";
    EXPECT_LT(voltFull / nFull, voltIdle / nIdle - 50) << "the pack sags under load";
    for (const Sample& x : s) {
        EXPECT_GE(x.U, 232);
        EXPECT_LE(x.U, 875);
    }
    auto meanT = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i)
            sum += s[i].T;
        return sum / double(to - from);
    };
    EXPECT_GT(meanT(s.size() - 500, s.size()), meanT(0, 500) + 100) << "the motor warms up";
}

TEST(SerialLogger, SessionBytesFollowTheLoggerProtocol)
{
    Emu::ControllerModel model;
    model.UseSyntheticRun(2, {0x32, 0x0102});
    Emu::SerialLoggerModel logger(model);
    QByteArray out;
    logger.Receive('F', out);
    EXPECT_EQ(out.toHex(' '), QByteArray("46 32 01 02 00 02"));
    for (int b = 0; b < 3; ++b) {
        out.clear();
        logger.Receive('D', out);
        ASSERT_EQ(out.size(), 256);
        EXPECT_EQ(0, std::memcmp(out.constData() + 1, model.Logger().Block(b), 255)) << "block " << b;
    }
    out.clear();
    logger.Receive('x', out);
    EXPECT_TRUE(out.isEmpty());
    logger.Receive('F', out);
    logger.Receive('D', out);
    EXPECT_EQ(0, std::memcmp(out.constData() + 6 + 1, model.Logger().Block(0), 255)) << "'F' starts over";
}

TEST(SerialLogger, StallLeavesTheBlockAfterTheLastUnanswered)
{
    Emu::ControllerModel model;
    model.UseSyntheticRun(2);
    ASSERT_TRUE(model.AddFaults("rs232-stall@2"));
    Emu::SerialLoggerModel logger(model);
    logger.ApplyFaults(model.Faults());
    QByteArray out;
    logger.Receive('F', out);
    for (int b = 0; b < 3; ++b)
        logger.Receive('D', out);
    EXPECT_EQ(out.size(), 6 + 2 * 256);
}
