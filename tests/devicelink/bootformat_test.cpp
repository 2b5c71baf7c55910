#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "support/FakeBridge.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Bytes BE16(uint32_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
Bytes BE32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// type u16, length u16, payload: all big-endian.
Bytes Rec(uint16_t type, const Bytes& payload, int length = -1)
{
    return Cat({BE16(type), BE16(length < 0 ? uint32_t(payload.size()) : uint32_t(length)), payload});
}

Bytes Longs(std::initializer_list<uint32_t> values)
{
    Bytes out;
    for (uint32_t v : values)
        out = Cat({out, BE32(v)});
    return out;
}

Bytes Format(uint16_t format = 1) { return Rec(500, Cat({BE16(format), BE16(0x7777)})); }
Bytes End() { return Rec(501, {}); }
Bytes Value(uint32_t v) { return Rec(502, Longs({v})); }
Bytes Flash(uint32_t first) { return Rec(503, Longs({first, 2, 3, 4, 5, 6, 7, 8})); }
Bytes Erase() { return Rec(504, {}); }
Bytes Info() { return Rec(508, Cat({Longs({1, 2, 3}), Bytes(16, 'T')})); }
Bytes Save(uint32_t address, uint32_t count) { return Rec(507, Longs({address, count})); }
Bytes Block(uint16_t type, uint32_t address, const Bytes& lowBytes)
{
    Bytes payload = Longs({address, uint32_t(lowBytes.size())});
    for (uint8_t b : lowBytes)
        payload = Cat({payload, BE32(0x5A5A5A00u | b)});
    return Rec(type, payload);
}
Bytes Write(uint32_t address, const Bytes& bytes) { return Block(505, address, bytes); }
Bytes Keep(uint32_t address, const Bytes& marks) { return Block(506, address, marks); }

bool Load(TBootFormat& f, const Bytes& file)
{
    QByteArray data(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return f.LoadFromStream(buffer);
}

TEST(BootFormatLoad, RecordRules)
{
    const struct Case {
        const char* name;
        Bytes file;
        bool valid;
    } cases[] = {
        {"type 0 records only", Cat({Rec(0, {}), Rec(0, {})}), true},
        {"every type", Cat({Format(), Value(1), Flash(1), Erase(), Write(0, {1, 2}), Keep(0, {0xFF}),
                            Save(0, 16), Info(), End()}), true},
        {"type 0 with a payload", Rec(0, {1, 2, 3, 4}), false},
        {"500 of 3 bytes", Rec(500, {0, 1, 0}), false},
        {"500 cut short", Bytes {0x01, 0xF4, 0x00, 0x04, 0x00, 0x01}, false},
        {"501 with a byte", Rec(501, {0}), false},
        {"502 of 8 bytes", Rec(502, Longs({1, 2})), false},
        {"503 of 28 bytes", Rec(503, Longs({1, 2, 3, 4, 5, 6, 7})), false},
        {"504 with data", Rec(504, Longs({1})), false},
        {"505 of 4 bytes", Rec(505, Longs({1})), false},
        {"505 of 10 bytes", Rec(505, Cat({Longs({0, 0}), Bytes {0, 0}})), false},
        {"505 with no values", Rec(505, Longs({0, 0})), true},
        {"505 of 16 values", Write(0, Bytes(16, 1)), true},
        {"505 of 17 values", Write(0, Bytes(17, 1)), false},
        {"505 count beyond its values", Rec(505, Longs({0, 3, 1, 2})), false},
        {"505 count below its values", Rec(505, Longs({0, 1, 1, 2})), true},
        {"505 count by its low 16 bits", Rec(505, Longs({0x00070000, 0x00010002, 1, 2})), true},
        {"506 of 17 values", Keep(0, Bytes(17, 0xFF)), true},
        {"506 of 300 values", Keep(0, Bytes(300, 0x00)), true},
        {"506 count beyond its values", Rec(506, Longs({0, 2, 0xFF})), false},
        {"507 count 16", Save(3, 16), true},
        {"507 count 17", Save(3, 17), false},
        {"507 of 12 bytes", Rec(507, Longs({3, 1, 0})), false},
        {"508 of 27 bytes", Rec(508, Cat({Longs({1, 2, 3}), Bytes(15, 'T')})), false},
        {"508 text cut short", Rec(508, Cat({Longs({1, 2, 3}), Bytes(15, 'T')}), 28), false},
        {"type 509", Rec(509, {}), false},
        {"type 1", Rec(1, {}), false},
        {"length says more than the file holds", Rec(502, Longs({1}), 4 + 4), false},
        {"a stray byte after a record", Cat({Format(), Bytes {0}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBootFormat f;
        EXPECT_EQ(Load(f, c.file), c.valid);
    }
}

TEST(BootFormatLoad, PayloadHoldsNativeValues)
{
    TBootFormat f;
    ASSERT_TRUE(Load(f, Cat({Format(1), Value(0x12345678), Info(), Write(0x00ABCDEF, {0x11, 0x22})})));
    ASSERT_EQ(f.Count(), 4);
    EXPECT_EQ(f.Item(0).Type, 500);
    EXPECT_EQ(f.Item(0).Word(0), 1);
    EXPECT_EQ(f.Item(0).Word(1), 0x7777);
    EXPECT_EQ(f.Item(1).Long(0), 0x12345678u);
    const TBootRecord& info = f.Item(2);
    ASSERT_EQ(info.Payload.size(), 28u);
    EXPECT_EQ(info.Long(2), 3u);
    EXPECT_EQ(info.Payload[12 + 14], 'T');
    EXPECT_EQ(info.Payload[12 + 15], 0) << "the text is terminated after reading";
    EXPECT_EQ(f.Item(3).Long(0), 0x00ABCDEFu);
    EXPECT_EQ(f.Item(3).Long(3), 0x5A5A5A22u);
}

TEST(BootFormatLoad, Files)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const Bytes& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        return dir.filePath(name);
    };
    TBootFormat f;
    EXPECT_FALSE(f.LoadFromFile(dir.filePath("missing.dfw")));
    EXPECT_FALSE(f.LoadFromFile(write("empty.dfw", {})));
    EXPECT_FALSE(f.LoadFromFile(write("one.dfw", {0})));
    EXPECT_TRUE(f.LoadFromFile(write("zero.dfw", Rec(0, {}))));
    EXPECT_EQ(f.Count(), 1);
    TBootFormat g;
    EXPECT_TRUE(g.LoadFromFile(write("good.dfw", Cat({Format(), Info(), End()}))));
    EXPECT_EQ(g.Count(), 3);
}

class BootProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        devices.Enumerate();
        ASSERT_TRUE(devices.Open(0, 8));
        controller.SetMagic(BootLoaderMagic);
        for (size_t i = 0; i < controller.Memory.size(); ++i)
            controller.Memory[i] = uint8_t(i + 8);
        controller.Attach(bridge);
    }

    bool Program(const Bytes& file, bool withDevice = true)
    {
        TBootFormat f;
        EXPECT_TRUE(Load(f, file));
        f.OnFlashProgress = [this](int index, int count) {
            progress.push_back(index);
            counts.push_back(count);
        };
        return f.Program(withDevice ? &devices : nullptr, 0);
    }

    // Data bytes of the n-th request with the given letter.
    Bytes RequestData(char letter, int n = 0) const
    {
        for (const Bytes& r : controller.Requests)
            if (r[2] == uint8_t(letter) && n-- == 0)
                return Bytes(r.begin() + 3, r.end());
        return {};
    }

    FakeBridge bridge;
    FakeController controller;
    TUSBDevices devices {&bridge};
    std::vector<int> progress;
    std::vector<int> counts;
};

TEST_F(BootProgram, SecondPassAfterTheBootLoaderAnswers)
{
    EXPECT_TRUE(Program(Cat({Format(), Flash(0x00011234), Info(), Write(0, {1, 2}), End()})));
    EXPECT_EQ(progress, (std::vector<int> {0, 1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(counts, std::vector<int>(7, 5));
    EXPECT_EQ(controller.Letters, "egjd");
    EXPECT_EQ(RequestData('g'),
              (Bytes {0x34, 0x12, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 0}));
    EXPECT_EQ(RequestData('j'), (Bytes {0, 0, 2, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BootProgram, ValueCommandRunsOnBothPasses)
{
    EXPECT_TRUE(Program(Cat({Format(), Value(0x00050102), Info(), Erase(), End()})));
    EXPECT_EQ(progress, (std::vector<int> {0, 1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(controller.Letters, "fefhd");
    EXPECT_EQ(RequestData('f'), (Bytes {0x02, 0x01}));
}

TEST_F(BootProgram, FailuresStopTheWalk)
{
    struct Case {
        const char* name;
        Bytes file;
        uint16_t magic;
        uint8_t status;
        std::vector<int> progress;
        std::string letters;
    };
    const Case cases[] = {
        {"format 2", Cat({Format(2), Info(), End()}), BootLoaderMagic, 0, {0}, ""},
        {"500 at index 3", Cat({Rec(0, {}), Rec(0, {}), Rec(0, {}), Format(), End()}), BootLoaderMagic, 0,
         {0, 1, 2, 3}, ""},
        {"501 before the end", Cat({Format(), End(), Rec(0, {})}), BootLoaderMagic, 0, {0, 1}, "d"},
        {"magic B002", Cat({Format(), Info(), Erase(), End()}), 0xB002, 0, {0, 1}, "e"},
        {"refused value", Cat({Format(), Value(1), Info(), End()}), BootLoaderMagic, 1, {0, 1}, "f"},
        {"refused erase", Cat({Format(), Info(), Erase(), End()}), BootLoaderMagic, 2, {0, 1, 2}, "eh"},
        {"refused flash setup", Cat({Format(), Info(), Flash(1), End()}), BootLoaderMagic, 1, {0, 1, 2}, "eg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress.clear();
        controller.Letters.clear();
        controller.SetMagic(c.magic);
        controller.Status = c.status;
        EXPECT_FALSE(Program(c.file));
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(controller.Letters, c.letters);
    }
}

TEST_F(BootProgram, WithoutADeviceOnlyTheOrderIsChecked)
{
    const Bytes all = Cat({Format(), Value(1), Flash(1), Info(), Write(0, {1}), Keep(0, {0xFF}),
                           Save(0, 1), Erase(), End()});
    EXPECT_TRUE(Program(all, false));
    EXPECT_EQ(progress, (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(bridge.Writes.empty());
    EXPECT_FALSE(Program(Cat({Format(2), End()}), false));
    EXPECT_FALSE(Program(Cat({Format(), End(), End()}), false));

    devices.Close(0);
    EXPECT_TRUE(Program(all)) << "a closed slot is no usable device";
    EXPECT_TRUE(bridge.Writes.empty());
}

TEST_F(BootProgram, NothingToDo)
{
    EXPECT_TRUE(Program(Cat({Rec(0, {}), Rec(0, {})})));
    TBootFormat empty;
    EXPECT_TRUE(empty.Program(&devices, 0));
    EXPECT_TRUE(bridge.Writes.empty());
}

TEST_F(BootProgram, KeptBytesComeFromTheDevice)
{
    // Device bytes at 8..15 are 0x10..0x17.
    ASSERT_TRUE(Program(Cat({Format(), Info(), Save(8, 8), Keep(10, {0xFF, 0x00, 0xFF, 0x00}),
                             Write(8, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}), End()})));
    EXPECT_EQ(controller.Letters, "ekjd");
    EXPECT_EQ(RequestData('k'), (Bytes {8, 0, 8, 0}));
    const Bytes j = RequestData('j');
    ASSERT_EQ(j.size(), 20u);
    EXPECT_EQ(Bytes(j.begin(), j.begin() + 12),
              (Bytes {8, 0, 8, 0, 0xA0, 0xA1, 0x12, 0xA3, 0x14, 0xA5, 0xA6, 0xA7}));
}

TEST_F(BootProgram, OnlyMarkedAndReadBytesAreKept)
{
    // Device bytes at 0..3 are 0x08..0x0B and at 24..27 0x20..0x23; reading 60..61 leaves the
    // saved bytes of 50..51 unread.
    ASSERT_TRUE(Program(Cat({Format(), Info(), Save(0, 4), Save(24, 4), Save(60, 2), Keep(10, {0x00}),
                             Write(0, {0xB0, 0xB1, 0xB2, 0xB3}), Keep(40, {0x00}), Keep(50, {0xFF, 0xFF}),
                             Write(50, {0xD0, 0xD1}), Keep(24, {0xFF, 0xFF}), Keep(24, {0x00}),
                             Write(24, {0xE0, 0xE1}), End()})));
    EXPECT_EQ(controller.Letters, "ekkkjjjd");
    Bytes j = RequestData('j', 0);
    EXPECT_EQ(Bytes(j.begin() + 4, j.begin() + 8), (Bytes {0xB0, 0xB1, 0xB2, 0xB3}))
        << "positions of the first map that no keep record set are not kept";
    j = RequestData('j', 1);
    EXPECT_EQ(Bytes(j.begin() + 4, j.begin() + 6), (Bytes {0xD0, 0xD1})) << "kept but never read";
    j = RequestData('j', 2);
    EXPECT_EQ(Bytes(j.begin() + 4, j.begin() + 6), (Bytes {0xE0, 0x21})) << "the later mark wins";
}

TEST_F(BootProgram, AGrownKeepMapKeepsItsNewPositions)
{
    // Device bytes at 24..27 are 0x20..0x23, at 36..39 0x2C..0x2F. The map first covers 0..10;
    // the keep record at 40 grows it, and 11..39 start as kept.
    ASSERT_TRUE(Program(Cat({Format(), Info(), Save(24, 4), Keep(10, {0x00}), Keep(40, {0x00}),
                             Write(24, {0xC0, 0xC1, 0xC2, 0xC3}), Write(30, {0xC4, 0xC5}), End()})));
    EXPECT_EQ(controller.Letters, "ekjjd");
    Bytes j = RequestData('j', 0);
    EXPECT_EQ(Bytes(j.begin() + 4, j.begin() + 8), (Bytes {0x20, 0x21, 0x22, 0x23}))
        << "read and kept by growing: the device's bytes";
    j = RequestData('j', 1);
    EXPECT_EQ(Bytes(j.begin() + 4, j.begin() + 6), (Bytes {0xC4, 0xC5}))
        << "kept by growing but never read: the file's bytes";
}

TEST_F(BootProgram, AKeepRecordMayCoverMoreThanOneBlock)
{
    // Device bytes at 16..19 are 0x18..0x1B; one keep record marks 0..19.
    ASSERT_TRUE(Program(Cat({Format(), Info(), Save(16, 4), Keep(0, Bytes(20, 0xFF)),
                             Write(16, {0xF0, 0xF1, 0xF2, 0xF3}), End()})));
    const Bytes j = RequestData('j');
    EXPECT_EQ(Bytes(j.begin() + 4, j.begin() + 8), (Bytes {0x18, 0x19, 0x1A, 0x1B}));
}

} // namespace
