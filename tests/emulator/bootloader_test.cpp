// A firmware file programmed into the emulated boot loader by the real programming walk.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

void U16(QByteArray& b, uint32_t v)
{
    b.append(char(v >> 8));
    b.append(char(v));
}

void U32(QByteArray& b, uint32_t v)
{
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}

void Record(QByteArray& file, int type, const QByteArray& payload)
{
    U16(file, uint32_t(type));
    U16(file, uint32_t(payload.size()));
    file += payload;
}

QByteArray Longs(std::initializer_list<uint32_t> values)
{
    QByteArray b;
    for (uint32_t v : values)
        U32(b, v);
    return b;
}

} // namespace

TEST(EmulatedBootLoader, FirmwareIsWrittenToFlashKeepingTheMarkedBytes)
{
    QByteArray file;
    QByteArray format;
    U16(format, 1);
    U16(format, 0);
    Record(file, 500, format);
    Record(file, 508, Longs({0, 0, 0}) + QByteArray(16, 'x'));
    Record(file, 502, Longs({0x1234}));
    Record(file, 507, Longs({0x0100, 4}));                                // save the calibration bytes
    Record(file, 503, Longs({1, 2, 3, 4, 5, 6, 7, 0x10008}));
    Record(file, 504, {});                                                // erase
    Record(file, 506, Longs({0x0100, 4, 0xFF, 0x00, 0x1FF, 0x00}));       // keep 0x100 and 0x102
    Record(file, 505, Longs({0x0100, 4, 0xAA, 0xBB, 0xCC, 0xDD}));
    Record(file, 505, Longs({0x0200, 2, 0x01, 0x02}));
    Record(file, 501, {});

    Emu::EmulatedBridgeLibrary bridge;
    Emu::ControllerModel& controller = bridge.Device(0);
    const uint8_t calibration[4] = {0x11, 0x22, 0x33, 0x44};
    std::copy(calibration, calibration + 4, controller.Flash.begin() + 0x100);
    const auto image = controller.Eeprom;

    QBuffer stream(&file);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    TBootFormat firmware;
    ASSERT_TRUE(firmware.LoadFromStream(stream));
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    ASSERT_TRUE(devices.Open(0, 8));
    EXPECT_TRUE(firmware.Program(&devices, 0));

    const std::vector<uint8_t> at100(controller.Flash.begin() + 0x100, controller.Flash.begin() + 0x104);
    EXPECT_EQ(at100, (std::vector<uint8_t>{0x11, 0xBB, 0x33, 0xDD}));
    EXPECT_EQ(controller.Flash[0x200], 0x01);
    EXPECT_EQ(controller.Flash[0x201], 0x02);
    EXPECT_EQ(controller.Flash[0x202], 0xFF);
    EXPECT_EQ(controller.BootValue, 0x1234);
    ASSERT_EQ(controller.FlashSetup.size(), 17);
    EXPECT_EQ(uint8_t(controller.FlashSetup[0]), 1);
    EXPECT_EQ(uint8_t(controller.FlashSetup[14]), 0x08) << "low 16 bits of the eighth value";
    EXPECT_EQ(uint8_t(controller.FlashSetup[15]), 0x00);
    EXPECT_FALSE(controller.BootLoaderMode()) << "'d' ends the session";
    EXPECT_EQ(controller.Eeprom, image);
}

TEST(EmulatedBootLoader, AnotherMagicNumberStopsProgramming)
{
    QByteArray file;
    QByteArray format;
    U16(format, 1);
    U16(format, 0);
    Record(file, 500, format);
    Record(file, 508, Longs({0, 0, 0}) + QByteArray(16, 'x'));
    Record(file, 502, Longs({1}));
    Record(file, 501, {});
    Emu::EmulatedBridgeLibrary bridge;
    bridge.Device(0).DeviceInfo[7] = 0xB0;
    bridge.Device(0).DeviceInfo[6] = 0x02; // 0xB002
    QBuffer stream(&file);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    TBootFormat firmware;
    ASSERT_TRUE(firmware.LoadFromStream(stream));
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    ASSERT_TRUE(devices.Open(0, 8));
    EXPECT_FALSE(firmware.Program(&devices, 0));
    EXPECT_EQ(bridge.Device(0).Calls('f'), 0);
}
