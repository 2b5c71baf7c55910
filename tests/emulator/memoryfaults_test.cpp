// Faults at a chosen 'j' or 'k' block and on the device record, against the real device table
// over the in-process bridge: what the controller then holds and what the host sees.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "support/EmulatedLink.h"

#include <gtest/gtest.h>

namespace {

struct Link : EmulatedLink {
    // Writes 25 blocks of a pattern; returns how many the host took as written.
    int WriteAll(uint8_t pattern)
    {
        for (int block = 0, offset = 0; offset < Emu::EepromSize; ++block, offset += 16) {
            const int n = std::min(16, Emu::EepromSize - offset);
            uint8_t request[MemoryWriteSize] = {uint8_t(offset), uint8_t(offset >> 8), uint8_t(n), 0};
            std::fill(request + 4, request + 4 + n, pattern);
            if (!Devices.RunCommand(0, 'j', request, request))
                return block;
        }
        return 25;
    }
    int ReadAll()
    {
        for (int block = 0, offset = 0; offset < Emu::EepromSize; ++block, offset += 16) {
            uint8_t buffer[MemoryReadReplySize] = {uint8_t(offset), uint8_t(offset >> 8),
                                                   uint8_t(std::min(16, Emu::EepromSize - offset)), 0};
            if (!Devices.RunCommand(0, 'k', buffer, buffer))
                return block;
        }
        return 25;
    }
};

} // namespace

TEST(MemoryFaults, AWriteFaultAtBlockThreeLeavesTheFirstTwoWritten)
{
    struct Case {
        const char* name;
        const char* rules;
        int writtenAsSeen;  // blocks the host took as written
        int changedBlocks;  // blocks of the image that now hold the pattern
    };
    const Case cases[] = {
        {"no fault", "", 25, 25},
        {"refused", "refuse:j@3", 2, 2},
        {"silent", "silence:j@3", 2, 2},
        {"keeps old values", "keep-old:j", 25, 0},
        {"keeps block 3 only", "keep-old:j@3", 25, 24},
        {"wrong address is not examined", "wrong-address:j@3", 25, 25},
        {"unplugged", "unplug:j@3", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link link;
        ASSERT_TRUE(link.Controller().AddFaults(QString::fromLatin1(c.rules)));
        const auto before = link.Controller().Eeprom;
        ASSERT_TRUE(link.Connect());
        EXPECT_EQ(link.WriteAll(0xA5), c.writtenAsSeen);
        int changed = 0;
        for (int block = 0; block < 25; ++block) {
            const size_t at = size_t(block) * 16;
            const bool now = link.Controller().Eeprom[at] == 0xA5;
            EXPECT_EQ(link.Controller().Eeprom[at] == before[at] || now, true);
            changed += now ? 1 : 0;
        }
        EXPECT_EQ(changed, c.changedBlocks);
    }
}

TEST(MemoryFaults, WritesPersistForTheNextReadAcrossReopenAndPowerCycle)
{
    Link link;
    ASSERT_TRUE(link.Connect());
    ASSERT_EQ(link.WriteAll(0x3C), 25);
    link.Devices.Close(0);
    link.Bridge.Unplug(0);
    link.Bridge.Replug(0);
    ASSERT_TRUE(link.Connect());
    uint8_t buffer[MemoryReadReplySize] = {0x80, 0x01, 11, 0}; // the last block, 384..394
    ASSERT_TRUE(link.Devices.RunCommand(0, 'k', buffer, buffer));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(buffer[4 + i], 0x3C) << i;
}

TEST(MemoryFaults, ABrokenReadReplyAtAChosenBlockEndsTheRead)
{
    for (const char* rules : {"short:k@4", "wrong-address:k@4", "wrong-code:k@4", "silence:k@4", "bad-crc:k@4"}) {
        SCOPED_TRACE(rules);
        Link link;
        ASSERT_TRUE(link.Controller().AddFaults(QString::fromLatin1(rules)));
        ASSERT_TRUE(link.Connect());
        EXPECT_EQ(link.ReadAll(), 3);
    }
}

TEST(MemoryFaults, BadMagicChangesOnlyTheBootLoaderNumberOfTheRecord)
{
    Link link;
    ASSERT_TRUE(link.Controller().AddFaults("bad-magic:e@1"));
    ASSERT_TRUE(link.Connect());
    TDeviceInfo info{};
    ASSERT_TRUE(link.Devices.RunCommand(0, 'e', reinterpret_cast<uint8_t*>(&info), nullptr));
    EXPECT_EQ(info.BootMagic, 0xB002);
    EXPECT_EQ(info.SerialNumber, 20050417u);
    EXPECT_EQ(info.DeviceNameText(), "Dravelmont SC");
    ASSERT_TRUE(link.Devices.RunCommand(0, 'e', reinterpret_cast<uint8_t*>(&info), nullptr));
    EXPECT_EQ(info.BootMagic, BootLoaderMagic) << "only the first call";
}
