// The in-process bridge driven by the real device table: virtual time, speeds, slots, unplug.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "support/EmulatedLink.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

using Emu::EmulatedBridgeLibrary;
using Emu::FrameLogEntry;
using WireBytes::Hex;

namespace {

using Link = EmulatedLink;

} // namespace

TEST(EmulatedBridge, SilentControllerCostsFiveReadTimeOutsOfVirtualTimeOnly)
{
    Link link;
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.Controller().AddFaults("silence:e"));
    const int64_t before = link.Bridge.NowUs();
    EXPECT_FALSE(link.Devices.RunCommand(0, 'e', nullptr, nullptr));
    const int64_t spent = link.Bridge.NowUs() - before;
    EXPECT_GE(spent, 5 * 200000);
    EXPECT_LT(spent, 6 * 200000);
    EXPECT_EQ(link.Controller().Calls('e'), 5);

    // With read time-outs of an hour the same command ends only because no time-out waits on
    // the real clock: five hours pass on the virtual one.
    TUSBPortSettings settings;
    ASSERT_TRUE(link.Devices.GetSettings(0, &settings));
    settings.ReadTimeout = 3600 * 1000;
    ASSERT_TRUE(link.Devices.Configure(0, &settings));
    ASSERT_EQ(link.Bridge.ReadTimeoutMs(), 3600 * 1000);
    const int64_t hour = int64_t(3600) * 1000000;
    const int64_t start = link.Bridge.NowUs();
    EXPECT_FALSE(link.Devices.RunCommand(0, 'e', nullptr, nullptr));
    EXPECT_EQ(link.Controller().Calls('e'), 10);
    const int64_t hours = link.Bridge.NowUs() - start;
    EXPECT_GE(hours, 5 * hour);
    EXPECT_LT(hours, 6 * hour);
}

TEST(EmulatedBridge, AnExchangeTakesItsWireTime)
{
    Link link;
    ASSERT_TRUE(link.Connect(0, 8));
    uint8_t info[32];
    const int64_t before = link.Bridge.NowUs();
    ASSERT_TRUE(link.Devices.RunCommand(0, 'e', info, nullptr));
    // 3 request bytes and their echo overlap, then 35 reply bytes, 10 bits each at 38400 bit/s.
    const int64_t byteUs = 10 * 1000000 / 38400;
    const int64_t spent = link.Bridge.NowUs() - before;
    EXPECT_GE(spent, (3 + 35) * byteUs);
    EXPECT_LE(spent, (3 + 1 + 35 + 2) * byteUs);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(info + 16), 13), QByteArray("Dravelmont SC"));
}

TEST(EmulatedBridge, SpeedSwitchIsFollowedByTheHostOrGarbled)
{
    struct Case {
        int code;
        bool agree;
    };
    // Code 9 (57600) is sent the divisor of 38400, so the two sides disagree.
    for (const Case c : {Case{10, true}, Case{7, true}, Case{14, true}, Case{9, false}}) {
        SCOPED_TRACE(c.code);
        Link link;
        ASSERT_TRUE(link.Connect(0, 8));
        uint8_t code = uint8_t(c.code);
        uint8_t status = 0xFF;
        ASSERT_TRUE(link.Devices.RunCommand(0, 'o', &status, &code));
        EXPECT_EQ(status, 0);
        TUSBPortSettings settings;
        ASSERT_TRUE(link.Devices.GetSettings(0, &settings));
        settings.SpeedCode = c.code;
        ASSERT_TRUE(link.Devices.Configure(0, &settings));
        EXPECT_EQ(link.Devices.RunCommand(0, 'e', nullptr, nullptr), c.agree);
    }
}

TEST(EmulatedBridge, WrongSpeedAtConnectGarblesTheEcho)
{
    Link link;
    ASSERT_TRUE(link.Connect(0, 5)); // 9600 against the controller's 38400
    link.Controller().ClearFrameLog();
    EXPECT_FALSE(link.Devices.RunCommand(0, 'e', nullptr, nullptr));
    EXPECT_TRUE(link.Controller().Frames(FrameLogEntry::Reply).empty());
}

TEST(EmulatedBridge, SlotsAreSeparateDevicesAndUnplugRemovesOne)
{
    Link link(2);
    link.Controller(1).DeviceInfo[0] = 0x77;
    ASSERT_EQ(link.Devices.Enumerate(), 2);
    EXPECT_EQ(link.Devices.GetDescription(1), QStringLiteral("Emulated controller 2"));
    ASSERT_TRUE(link.Devices.Open(1, 8));
    uint8_t info[32] = {};
    ASSERT_TRUE(link.Devices.RunCommand(1, 'e', info, nullptr));
    EXPECT_EQ(info[0], 0x77);
    EXPECT_EQ(link.Controller(0).Calls(), 0);

    link.Bridge.Unplug(1);
    EXPECT_FALSE(link.Devices.RunCommand(1, 'e', info, nullptr));
    EXPECT_EQ(link.Devices.Enumerate(), 1);
    link.Bridge.Replug(1);
    EXPECT_EQ(link.Devices.Enumerate(), 2);
    ASSERT_TRUE(link.Devices.Open(1, 8));
    EXPECT_TRUE(link.Devices.RunCommand(1, 'e', info, nullptr));
}

TEST(EmulatedBridge, UnplugFaultTakesTheDeviceAwayMidImport)
{
    Link link;
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.Controller().AddFaults("unplug:m@3"));
    const uint8_t block[2] = {0, 0};
    uint8_t status = 1;
    ASSERT_TRUE(link.Devices.RunCommand(0, 'l', &status, block));
    uint8_t chunk[33];
    EXPECT_TRUE(link.Devices.RunCommand(0, 'm', chunk, nullptr));
    EXPECT_TRUE(link.Devices.RunCommand(0, 'm', chunk, nullptr));
    EXPECT_FALSE(link.Devices.RunCommand(0, 'm', chunk, nullptr));
    EXPECT_FALSE(link.Bridge.IsPlugged(0));
    int32_t count = -1;
    link.Bridge.GetNumDevices(&count);
    EXPECT_EQ(count, 0);
}

TEST(EmulatedBridge, RequestFramesReachTheControllerByteForByte)
{
    Link link;
    ASSERT_TRUE(link.Connect());
    uint8_t reply[20];
    const uint8_t at1F[4] = {0x1F, 0x00, 0x02, 0x00};
    ASSERT_TRUE(link.Devices.RunCommand(0, 'k', reply, at1F));
    link.Devices.RunCommand(0, 'd', nullptr, nullptr);
    const auto requests = link.Controller().Frames(FrameLogEntry::Request);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], Hex("07A56B1F000200"));
    EXPECT_EQ(requests[1], Hex("038564"));
    EXPECT_EQ(reply[4] | (reply[5] << 8), link.Controller().Logger().BlockCount());
}

TEST(EmulatedBridge, ImageWrittenBlockByBlockReadsBackThroughTheDefaultLibrary)
{
    EmulatedBridgeLibrary bridge;
    EmulatedBridgeLibrary::ScopedDefault scoped(bridge);
    TUSBDevices devices; // the process-wide library
    ASSERT_EQ(devices.Enumerate(), 1);
    ASSERT_TRUE(devices.Open(0, 8));
    std::vector<uint8_t> image(395);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i ^ 0x5C);
    for (int offset = 0; offset < 395; offset += 16) {
        const int n = std::min(16, 395 - offset);
        uint8_t block[20] = {uint8_t(offset), uint8_t(offset >> 8), uint8_t(n), 0};
        std::copy(image.begin() + offset, image.begin() + offset + n, block + 4);
        ASSERT_TRUE(devices.RunCommand(0, 'j', block, block));
    }
    std::vector<uint8_t> back(395);
    for (int offset = 0; offset < 395; offset += 16) {
        const int n = std::min(16, 395 - offset);
        uint8_t block[20] = {uint8_t(offset), uint8_t(offset >> 8), uint8_t(n), 0};
        ASSERT_TRUE(devices.RunCommand(0, 'k', block, block));
        ASSERT_EQ(block[2], n);
        std::copy(block + 4, block + 4 + n, back.begin() + offset);
    }
    EXPECT_EQ(back, image);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bridge.Device(0).Eeprom.begin()));
}

TEST(EmulatedBridge, PresenceFollowsTheSlotsOwnDeviceNotTheCount)
{
    Link link(2);
    ASSERT_TRUE(link.Connect(0));
    EXPECT_TRUE(link.Devices.IsPresent(0));
    link.Bridge.Unplug(0);
    EXPECT_FALSE(link.Devices.IsPresent(0)) << "the other controller is still plugged in";
    Link faulty;
    ASSERT_TRUE(faulty.Controller().AddFaults("unplug:e"));
    ASSERT_TRUE(faulty.Connect());
    uint8_t info[32] = {};
    EXPECT_FALSE(faulty.Devices.RunCommand(0, 'e', info, nullptr));
    EXPECT_FALSE(faulty.Devices.IsPresent(0));
}
