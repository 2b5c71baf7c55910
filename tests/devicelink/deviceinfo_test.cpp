#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "support/FakeBridge.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// A record laid out by offsets: serial 0, id 4, boot magic 6, boot version 8/9, app magic 10,
// app version 12 (second part) / 13 (first part), identification 14, name 16.
Bytes Record(uint32_t serial, uint16_t id, uint16_t bootMagic, uint8_t b8, uint8_t b9,
             uint16_t appMagic, uint8_t b12, uint8_t b13, uint16_t ident, const char* name)
{
    Bytes r(32, 0);
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = uint8_t(serial >> (8 * i));
    auto put16 = [&](int at, uint16_t v) {
        r[size_t(at)] = uint8_t(v);
        r[size_t(at + 1)] = uint8_t(v >> 8);
    };
    put16(4, id);
    put16(6, bootMagic);
    r[8] = b8;
    r[9] = b9;
    put16(10, appMagic);
    r[12] = b12;
    r[13] = b13;
    put16(14, ident);
    std::memcpy(r.data() + 16, name, std::min<size_t>(strlen(name), 16));
    return r;
}

TDeviceInfo Info(const Bytes& r)
{
    TDeviceInfo info;
    std::memcpy(&info, r.data(), sizeof info);
    return info;
}

TEST(DeviceInfo, TextsOfEachField)
{
    const TDeviceInfo a = Info(Record(123456, 0x1401, 0xB001, 2, 5, 0x00AB, 7, 1, 4711, "Zx-12"));
    EXPECT_EQ(a.SerialNumberText(), "123456");
    EXPECT_EQ(a.ControllerText(), "AtMega16");
    EXPECT_EQ(a.BootMagicText(), "B001");
    EXPECT_EQ(a.BootVersionText(), "2.5");
    EXPECT_EQ(a.AppMagicText(), "00AB");
    EXPECT_EQ(a.AppVersionText(), "1.7");
    EXPECT_EQ(a.ControllerIdentText(), "4711");
    EXPECT_EQ(a.DeviceNameText(), "Zx-12");

    const TDeviceInfo b = Info(Record(0xFFFFFFFF, 0x1403, 0x0000, 255, 0, 0xFFFF, 3, 1, 0xFFFF, "\xE9t\xE9"));
    EXPECT_EQ(b.SerialNumberText(), "4294967295");
    EXPECT_EQ(b.ControllerIdentText(), "65535");
    EXPECT_EQ(b.ControllerText(), "Unknown");
    EXPECT_EQ(b.BootMagicText(), "0000");
    EXPECT_EQ(b.AppMagicText(), "FFFF");
    EXPECT_EQ(b.BootVersionText(), "255.0");
    EXPECT_EQ(b.AppVersionText(), "1.3");
    EXPECT_EQ(b.DeviceNameText(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

TEST(DeviceInfo, ControllerNames)
{
    const struct {
        uint16_t id;
        const char* name;
    } cases[] = {{0x1400, "AtMega8"}, {0x1401, "AtMega16"}, {0x1402, "AtMega32"},
                 {0x1403, "Unknown"}, {0x0000, "Unknown"}, {0x0014, "Unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(ControllerName(c.id), c.name) << c.id;
}

TEST(DeviceInfo, FullNameFieldIsCutToFifteenCharacters)
{
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    ASSERT_TRUE(devices.Open(0, 8));
    bridge.Replies.push_back(ReplyFrame('e', Record(1, 0x1400, 0xB001, 1, 0, 0, 0, 1, 0, "ABCDEFGHIJKLMNOP")));
    TDeviceInfo info;
    std::memset(&info, 0x55, sizeof info);
    ASSERT_TRUE(devices.RunCommand(0, 'e', reinterpret_cast<uint8_t*>(&info), nullptr));
    EXPECT_EQ(info.DeviceName[15], 0);
    EXPECT_EQ(info.DeviceNameText(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(info.ControllerText(), "AtMega8");
    EXPECT_EQ(info.BootMagic, BootLoaderMagic);

    std::memcpy(info.DeviceName, "ABCDEFGHIJKLMNOP", 16);
    EXPECT_EQ(info.DeviceNameText(), "ABCDEFGHIJKLMNO") << "even a record filled elsewhere";
}

} // namespace
