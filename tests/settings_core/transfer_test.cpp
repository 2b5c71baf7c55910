// The EEPROM image read and written over the real command link against the in-process
// emulated controller, with the frames compared against the emulator's frame log.
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "settings/core/EEPromTransfer.h"
#include "tests/support/Frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Emu::FrameLogEntry;

class EEPromTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(devices.Enumerate(), 1);
        ASSERT_TRUE(devices.Open(0, 8));
        Model().ClearFrameLog();
    }
    Emu::ControllerModel& Model() { return library.Device(0); }
    std::vector<QByteArray> Requests() { return Model().Frames(FrameLogEntry::Request); }

    // The request frame of block i, as the layout fixes it.
    static QByteArray ReadFrame(int i)
    {
        const int offset = 16 * i, length = std::min(16, 395 - offset);
        return Frames::Wire('k', {uint8_t(offset), uint8_t(offset >> 8), uint8_t(length), 0});
    }
    static QByteArray WriteFrame(int i, const TEEPromImage& image)
    {
        const int offset = 16 * i, length = std::min(16, 395 - offset);
        std::vector<uint8_t> data = {uint8_t(offset), uint8_t(offset >> 8), uint8_t(length), 0};
        for (int k = 0; k < 16; ++k)
            data.push_back(k < length ? image.Bytes()[offset + k] : 0);
        return Frames::Wire('j', data);
    }

    Emu::EmulatedBridgeLibrary library{1};
    TUSBDevices devices{&library};
};

TEST_F(EEPromTransfer, ReadsTheImageInTwentyFiveBlocks)
{
    TEEPromImage image;
    std::memset(image.Bytes(), 0, EEPromImageSize);
    int blocks = 0;
    ASSERT_TRUE(ReadEEPromImage(devices, 0, image, &blocks));
    EXPECT_EQ(blocks, 25);
    EXPECT_EQ(std::memcmp(image.Bytes(), Model().Eeprom.data(), EEPromImageSize), 0);

    const std::vector<QByteArray> requests = Requests();
    ASSERT_EQ(requests.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[size_t(i)].toHex(' '), ReadFrame(i).toHex(' '));
    }
    // The last block covers 384..394.
    EXPECT_EQ(uint8_t(requests.back()[5]), 11);
}

TEST_F(EEPromTransfer, WritesTheImageInTwentyFiveBlocks)
{
    TEEPromImage image;
    for (int i = 0; i < EEPromImageSize; ++i)
        image.Bytes()[i] = uint8_t(255 - i);
    int blocks = 0;
    ASSERT_TRUE(WriteEEPromImage(devices, 0, image, &blocks));
    EXPECT_EQ(blocks, 25);
    EXPECT_EQ(std::memcmp(image.Bytes(), Model().Eeprom.data(), EEPromImageSize), 0);

    const std::vector<QByteArray> requests = Requests();
    ASSERT_EQ(requests.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[size_t(i)].toHex(' '), WriteFrame(i, image).toHex(' '));
    }
}

TEST_F(EEPromTransfer, AFailingBlockEndsTheTransfer)
{
    struct Case {
        const char* name;
        const char* faults;
        bool write;
        int blocks; // good blocks before the failing one
    };
    const Case cases[] = {
        {"read silent at block 3", "silence:k@3", false, 2},
        {"read bad CRC at block 25", "bad-crc:k@25", false, 24},
        {"write refused echo at block 3", "bad-echo:j@3", true, 2},
        {"write silent at block 1", "silence:j@1", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller: the n-th call counts from its power-up.
        Emu::EmulatedBridgeLibrary lib(1);
        TUSBDevices list(&lib);
        ASSERT_EQ(list.Enumerate(), 1);
        ASSERT_TRUE(list.Open(0, 8));
        Emu::ControllerModel& model = lib.Device(0);
        ASSERT_TRUE(model.AddFaults(QString::fromLatin1(c.faults)));
        const auto eepromBefore = model.Eeprom;
        TEEPromImage image;
        std::memset(image.Bytes(), 0xAB, EEPromImageSize);
        int blocks = -1;
        const bool ok = c.write ? WriteEEPromImage(list, 0, image, &blocks) : ReadEEPromImage(list, 0, image, &blocks);
        EXPECT_FALSE(ok);
        EXPECT_EQ(blocks, c.blocks);
        // Nothing is asked for after the failing block.
        EXPECT_EQ(model.Calls(c.write ? 'j' : 'k'), c.blocks + 1);
        const size_t good = size_t(16 * c.blocks);
        if (c.write) {
            // The blocks before the failing one are in the controller, the ones after it kept.
            EXPECT_EQ(std::memcmp(model.Eeprom.data(), image.Bytes(), good), 0);
            const size_t after = good + 16;
            EXPECT_EQ(std::memcmp(model.Eeprom.data() + after, eepromBefore.data() + after, 395 - after), 0);
        } else {
            EXPECT_EQ(std::memcmp(image.Bytes(), model.Eeprom.data(), good), 0);
            EXPECT_EQ(image.Bytes()[good], 0xAB);
        }
    }
}

TEST_F(EEPromTransfer, SettingsWriteSendsInfoBlocksAndEnd)
{
    TEEPromImage image;
    ASSERT_TRUE(ReadEEPromImage(devices, 0, image));
    TSettingsControls c;
    c.CLimitOn = true;
    c.CLimit = 24;
    c.AutoRollOn = true;
    c.AutoRoll = 25;
    Model().ClearFrameLog();
    ASSERT_EQ(WriteSettingsToDevice(devices, 0, image, c), TSettingsWriteResult::Written);
    const std::vector<QByteArray> requests = Requests();
    ASSERT_EQ(requests.size(), 27u);
    EXPECT_EQ(requests.front(), Frames::Wire('e'));
    EXPECT_EQ(requests.back(), Frames::Wire('d'));
    EXPECT_EQ(Model().EepromU16(60), 60);
    EXPECT_EQ(Model().Eeprom[82], 125);
    EXPECT_EQ(Model().Eeprom[23], 3);
}

TEST_F(EEPromTransfer, SettingsWriteFailures)
{
    struct Case {
        const char* name;
        const char* faults;
        uint16_t adc;
        TSettingsWriteResult result;
        std::vector<char> letters; // the requests that went out
    };
    const Case cases[] = {
        {"no answer to e", "silence:e", 1000, TSettingsWriteResult::NoDeviceInfo, {'e', 'e', 'e', 'e', 'e'}},
        {"ADC factor 0", "", 0, TSettingsWriteResult::InvalidImage, {'e', 'd'}},
        {"block 2 fails", "silence:j@2", 1000, TSettingsWriteResult::BlockFailed, {'e', 'j', 'j', 'd'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().ClearFaults();
        if (*c.faults) {
            ASSERT_TRUE(Model().AddFaults(QString::fromLatin1(c.faults)));
        }
        TEEPromImage image;
        std::memcpy(image.Bytes(), Model().Eeprom.data(), EEPromImageSize);
        image.ADCFactor = c.adc;
        const TEEPromImage before = image;
        Model().ClearFrameLog();
        EXPECT_EQ(WriteSettingsToDevice(devices, 0, image, TSettingsControls{}), c.result);
        std::vector<char> letters;
        for (const QByteArray& r : Requests())
            letters.push_back(r[2]);
        EXPECT_EQ(std::string(letters.begin(), letters.end()), std::string(c.letters.begin(), c.letters.end()));
        if (c.result != TSettingsWriteResult::BlockFailed) {
            EXPECT_EQ(std::memcmp(image.Bytes(), before.Bytes(), EEPromImageSize), 0);
        }
        devices.Flush(0);
    }
}

} // namespace
