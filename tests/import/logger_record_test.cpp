// Decoding of logger records and blocks, and the run file an import writes.
#include "viewer/core/LoggerRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct RecordCase {
    const char* name;
    std::array<uint8_t, 5> bytes;
    unsigned divisor;
    int32_t zero;
    SampleRecord expected;
};

// Packs four raw readings the way the logger does: low bytes first, high bits in byte 4.
std::array<uint8_t, 5> Pack(int t, int u, int i, int r)
{
    return {uint8_t(t & 0xFF), uint8_t(u & 0xFF), uint8_t(i & 0xFF), uint8_t(r & 0xFF),
            uint8_t(((t >> 8) << 6) | ((u >> 8) << 4) | ((i >> 8) << 2) | (r >> 8))};
}

const RecordCase Cases[] = {
    {"zeros", {0, 0, 0, 0, 0}, 1000, 0, {0, 0, 0, 0}},
    {"all ones: 1023 and full brake", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1000, 0, {1023, 1023, 409, -100}},
    {"R 0x3FF is -511", {0x10, 0x20, 0x30, 0xFF, 0x03}, 1000, 0, {0x10, 0x20, 19, -100}},
    {"R 0x1FF is 511", {0x10, 0x20, 0x30, 0xFF, 0x01}, 1000, 0, {0x10, 0x20, 19, 100}},
    {"scale 1.0", Pack(25, 0, 0, 0), 1000, 0, {25, 0, 0, 0}},
    {"D 3: single scale just above 333.33", Pack(3, 3, 0, 0), 3, 0, {1000, 1000, 0, 0}},
    // In double precision 11 x 1000/11 is 1000; the single scale 90.909088 gives 999.
    {"D 11: single scale truncates to 999", Pack(11, 11, 0, 0), 11, 0, {999, 999, 0, 0}},
    // 399.99998 before the current is rounded to single, 400 after.
    {"D 11: current rounded to single", Pack(0, 0, 11, 0), 11, 0, {0, 0, 400, 0}},
    {"zero offset above reading", Pack(0, 0, 40, 0), 1000, 50, {0, 0, -4, 0}},
    // 1023 x 1000 = 1023000 and 409200 keep only their low 16 bits.
    {"D 1: low 16 bits", Pack(1023, 1023, 0, 0), 1, 0, {-25576, -25576, 0, 0}},
    {"D 1: current low 16 bits", Pack(0, 0, 1023, 0), 1, 0, {0, 0, 15984, 0}},
    {"throttle 255 truncates", Pack(0, 0, 0, 255), 1000, 0, {0, 0, 0, 49}},
    {"brake 1", Pack(0, 0, 0, 0x201), 1000, 0, {0, 0, 0, 0}},
    {"brake 6", Pack(0, 0, 0, 0x206), 1000, 0, {0, 0, 0, -1}},
};

TEST(LoggerRecord, ConvertsRecordsExactly)
{
    for (const RecordCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const SampleRecord s = ConvertLoggerRecord(c.bytes.data(), LoggerScale(c.divisor), c.zero);
        EXPECT_EQ(s.Temperature, c.expected.Temperature);
        EXPECT_EQ(s.Voltage, c.expected.Voltage);
        EXPECT_EQ(s.Current, c.expected.Current);
        EXPECT_EQ(s.Throttle, c.expected.Throttle);
    }
}

TEST(LoggerRecord, UnpacksHighBitsIntoTheirChannels)
{
    // Only one channel's high bits set at a time.
    const uint8_t t[5] = {0, 0, 0, 0, 0xC0}, u[5] = {0, 0, 0, 0, 0x30}, i[5] = {0, 0, 0, 0, 0x0C},
                  r[5] = {0, 0, 0, 0, 0x01};
    EXPECT_EQ(UnpackLoggerRecord(t).Temperature, 768);
    EXPECT_EQ(UnpackLoggerRecord(u).Voltage, 768);
    EXPECT_EQ(UnpackLoggerRecord(i).Current, 768);
    EXPECT_EQ(UnpackLoggerRecord(r).Throttle, 256);
    EXPECT_EQ(UnpackLoggerRecord(u).Temperature, 0);
    EXPECT_EQ(UnpackLoggerRecord(t).Throttle, 0);
}

TEST(LoggerRecord, ScaleIsSinglePrecision)
{
    EXPECT_EQ(LoggerScale(3), 333.33334f);
    EXPECT_EQ(LoggerScale(1), 1000.0f);
}

// A block of 51 distinct records at the road's offset, the spare byte set to marker.
std::array<uint8_t, LoggerBlockSize> Block(int offset, uint8_t spare)
{
    std::array<uint8_t, LoggerBlockSize> b{};
    b[offset == UsbRecordOffset ? 255 : 0] = spare;
    for (int k = 0; k < LoggerRecordsPerBlock; ++k) {
        const auto rec = Pack(k, 2 * k, 3 * k + 100, k % 2 ? 0x200 | k : k);
        std::memcpy(b.data() + offset + k * 5, rec.data(), 5);
    }
    return b;
}

TEST(LoggerRecord, BlockLayoutsIgnoreTheirSpareByte)
{
    for (int offset : {UsbRecordOffset, SerialRecordOffset}) {
        SCOPED_TRACE(offset);
        TImportBuffer a, b;
        const auto blockA = Block(offset, 0x00), blockB = Block(offset, 0xFF);
        a.AddBlock(blockA.data(), offset, 1.0f, 0);
        b.AddBlock(blockB.data(), offset, 1.0f, 0);
        ASSERT_EQ(a.RecordCount(), 51);
        ASSERT_EQ(a.Samples().size(), 50u); // the first record of an import is not kept
        ASSERT_EQ(b.Samples().size(), 50u);
        for (int k = 1; k < 51; ++k) {
            const SampleRecord& s = a.Samples()[size_t(k - 1)];
            EXPECT_EQ(s.Temperature, k);
            EXPECT_EQ(s.Voltage, 2 * k);
            EXPECT_EQ(s.Current, int16_t(int((3 * k + 100) * 0.4f)));
            EXPECT_EQ(std::memcmp(&s, &b.Samples()[size_t(k - 1)], sizeof s), 0);
        }
        // A second block keeps every record.
        a.AddBlock(blockA.data(), offset, 1.0f, 0);
        EXPECT_EQ(a.RecordCount(), 102);
        EXPECT_EQ(a.Samples().size(), 101u);
        EXPECT_EQ(a.Samples()[50].Temperature, 0);
    }
}

template <typename T> T At(const QByteArray& bytes, int offset)
{
    T v;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

TEST(LoggerRecord, SavesTheImportRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Last Import.zvr");
    TImportBuffer buffer;
    const uint8_t one[5] = {1, 2, 3, 4, 0}, two[5] = {5, 6, 7, 8, 0};
    buffer.AddRecord(one, 1.0f, 0);
    EXPECT_EQ(SaveImportedRun(buffer, 1.0, path), TImportSave::Nothing);
    EXPECT_FALSE(QFile::exists(path));

    buffer.AddRecord(two, 1.0f, 0);
    buffer.AddRecord(one, 1.0f, 0);
    ASSERT_EQ(SaveImportedRun(buffer, 0.049152, path), TImportSave::Saved);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 1024 + 2 * 8);
    EXPECT_EQ(At<int32_t>(bytes, 8), 2);  // SampleCount
    EXPECT_EQ(At<int32_t>(bytes, 12), 16); // SampleBytes
    EXPECT_EQ(At<int32_t>(bytes, 16), 0);  // MarkerCount
    EXPECT_EQ(QByteArray(bytes.constData() + 54, 25), QByteArray("Last Import").leftJustified(25, '\0'));
    EXPECT_DOUBLE_EQ(At<double>(bytes, 87), 0.049152);
    EXPECT_GT(At<double>(bytes, 79), 40000.0); // a date after 2009
    EXPECT_EQ(At<int16_t>(bytes, 1024), 5);
    EXPECT_EQ(At<int16_t>(bytes, 1024 + 6), 1); // throttle 8 x 100/511
    EXPECT_EQ(At<int16_t>(bytes, 1032), 1);

    // A save that cannot happen is reported, and the previous file stays.
    EXPECT_EQ(SaveImportedRun(buffer, 1.0, dir.filePath("missing/Last Import.zvr")), TImportSave::Failed);
}

TEST(LoggerRecord, LastImportPathFollowsTheDataFolder)
{
    EXPECT_EQ(LastImportPath("/p/", true), "/p/Data/Last Import.zvr");
    EXPECT_EQ(LastImportPath("/p/", false), "/p/Last Import.zvr");
}

} // namespace
