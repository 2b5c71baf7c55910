#include "devicelink/BridgeLibrary.h"
#include "devicelink/Communication.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "devicelink/Usbsupport.h"
#include "support/FakeBridge.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

TEST(SpeedTables, BitRatesAndDivisors)
{
    const int32_t rates[] = {300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600,
                             115200, 230400, 460800, 921600, 76800, 250000, 500000};
    for (int code = 0; code < 17; ++code)
        EXPECT_EQ(BitRateOf(code), rates[code]) << code;
    for (int code : {17, -1, 99, 5})
        EXPECT_EQ(BitRateOf(code), 9600) << code;

    const struct {
        int code;
        int divisor;
    } divisors[] = {{7, 51}, {8, 25}, {10, 8}, {14, 12}, {15, 3}, {16, 1}, {9, 25}, {0, 25},
                    {13, 25}, {17, 25}, {-1, 25}, {255, 25}};
    for (const auto& d : divisors)
        EXPECT_EQ(SpeedDivisorOf(d.code), d.divisor) << d.code;
}

TEST(USBDevices, NoBridgeRejectsEveryIndex)
{
    FakeBridge bridge;
    bridge.Devices = 0;
    TUSBDevices devices(&bridge);
    EXPECT_EQ(devices.Enumerate(), 0);
    uint8_t buffer[4] = {};
    TUSBPortSettings settings;
    for (int index : {-1, 0, 1, 15, 16}) {
        EXPECT_FALSE(devices.Open(index, 8));
        EXPECT_FALSE(devices.IsOpen(index));
        EXPECT_FALSE(devices.Configure(index, &settings));
        EXPECT_FALSE(devices.GetSettings(index, &settings));
        EXPECT_EQ(devices.Read(index, buffer, 4), 0);
        EXPECT_EQ(devices.Write(index, buffer, 4), 0);
        EXPECT_TRUE(devices.GetDescription(index).isEmpty());
        EXPECT_FALSE(devices.RunCommand(index, 'e', nullptr, nullptr));
    }
    EXPECT_EQ(bridge.Calls, Calls {"count"});
}

TEST(USBDevices, FailedCountRejectsUntilTheNextEnumerate)
{
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    bridge.CountResult = 3;
    EXPECT_EQ(devices.Enumerate(), -1);
    EXPECT_EQ(devices.DeviceCount, -1);
    EXPECT_FALSE(devices.Open(0, 8));
    bridge.CountResult = 0;
    EXPECT_EQ(devices.Enumerate(), 1);
    EXPECT_TRUE(devices.Open(0, 8));
}

TEST(USBDevices, OpenAppliesTheSettingsInOrder)
{
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    ASSERT_EQ(devices.Enumerate(), 1);
    EXPECT_EQ(devices.GetDescription(0), "Bridge 0");
    bridge.Calls.clear();

    ASSERT_TRUE(devices.Open(0, 8));
    EXPECT_EQ(bridge.Calls, (Calls {"open 0", "line 2048", "flow 012000", "timeouts 200 50",
                                    "baud 38400", "flush 1 1"}));
    EXPECT_EQ(devices.DeviceCount, 2);
    EXPECT_TRUE(devices.IsOpen(0));
    EXPECT_FALSE(devices.IsOpen(1));

    bridge.Calls.clear();
    EXPECT_TRUE(devices.Open(0, 3)) << "already open";
    EXPECT_TRUE(bridge.Calls.empty());
    TUSBPortSettings s;
    ASSERT_TRUE(devices.GetSettings(0, &s));
    EXPECT_EQ(s.SpeedCode, 8);

    devices.Close(0);
    EXPECT_EQ(bridge.Calls, Calls {"close 40"});
    EXPECT_EQ(devices.DeviceCount, 1);
    EXPECT_FALSE(devices.IsOpen(0));
    EXPECT_EQ(devices.Entries[0]->Handle, 40);
    devices.Close(0);
    EXPECT_EQ(devices.DeviceCount, 1) << "closing a closed slot changes nothing";
}

TEST(USBDevices, SettingsOfAClosedSlotSurviveUntilOpen)
{
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    TUSBPortSettings s;
    s.SpeedCode = 3;
    s.DataBits = 7;
    s.Parity = 2;
    s.StopBits = 1;
    s.XonChar = 'Q';
    s.Spare4[2] = 77;
    s.ReadTimeout = 500;
    s.WriteTimeout = 60;
    bridge.Calls.clear();
    EXPECT_TRUE(devices.Configure(0, &s));
    EXPECT_TRUE(bridge.Calls.empty());

    ASSERT_TRUE(devices.Open(0, 10));
    EXPECT_EQ(bridge.LineWord, 1 + 2 * 16 + 7 * 256);
    EXPECT_EQ(bridge.ReadTimeout, 500);
    EXPECT_EQ(bridge.WriteTimeout, 60);
    EXPECT_EQ(bridge.BitRate, 115200);
    TUSBPortSettings out;
    ASSERT_TRUE(devices.GetSettings(0, &out));
    EXPECT_EQ(out.SpeedCode, 10);
    EXPECT_EQ(out.DataBits, 7);
    EXPECT_EQ(out.XonChar, 'Q');
    EXPECT_EQ(out.XoffChar, 19);
    EXPECT_EQ(out.Spare4[2], 77);

    devices.Enumerate();
    ASSERT_TRUE(devices.GetSettings(0, &out));
    EXPECT_EQ(out.SpeedCode, 5) << "enumeration gives fresh slots";
    EXPECT_EQ(out.ReadTimeout, 200);
}

TEST(USBDevices, RefusedLineSettingsCloseTheSlotAgain)
{
    struct Case {
        const char* name;
        int line, baud;
    };
    for (const Case& c : {Case {"line word", 1, 0}, Case {"bit rate", 0, 1}}) {
        SCOPED_TRACE(c.name);
        FakeBridge bridge;
        TUSBDevices devices(&bridge);
        devices.Enumerate();
        bridge.LineResult = c.line;
        bridge.BaudResult = c.baud;
        bridge.Calls.clear();
        EXPECT_FALSE(devices.Open(0, 8));
        EXPECT_FALSE(devices.IsOpen(0));
        EXPECT_EQ(devices.DeviceCount, 1);
        EXPECT_EQ(bridge.CountOf("flush 1 1"), 1) << "the purge runs in any case";
        EXPECT_EQ(bridge.Calls.back(), "close 40");
    }
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    bridge.OpenResult = 2;
    EXPECT_FALSE(devices.Open(0, 8));
    EXPECT_EQ(devices.DeviceCount, 1);
}

TEST(USBDevices, TransportOnlyOnOpenSlots)
{
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    uint8_t buffer[8] = {};
    bridge.Calls.clear();
    EXPECT_EQ(devices.Read(0, buffer, 8), 0);
    EXPECT_EQ(devices.Write(0, buffer, 8), 0);
    devices.Flush(0);
    EXPECT_TRUE(bridge.Calls.empty());

    ASSERT_TRUE(devices.Open(0, 5));
    bridge.Incoming = {1, 2, 3};
    bridge.ReportedExtra = 100; // a library that claims more than it was asked for
    EXPECT_EQ(devices.Read(0, buffer, 2), 2);
    bridge.ReportedExtra = 0;
    EXPECT_EQ(devices.Read(0, buffer, 8), 1);
    EXPECT_EQ(buffer[0], 3);
    bridge.ReadResult = 1;
    EXPECT_EQ(devices.Read(0, buffer, 8), 0);
    EXPECT_EQ(devices.Write(0, buffer, 8), 8);
    bridge.WriteResult = 1;
    EXPECT_EQ(devices.Write(0, buffer, 8), 0);
}

TEST(USBDevices, TableHoldsSixteenSlots)
{
    FakeBridge bridge;
    bridge.Devices = 20;
    TUSBDevices devices(&bridge);
    EXPECT_EQ(devices.Enumerate(), 16);
    EXPECT_EQ(bridge.CountOf("product 15"), 1);
    EXPECT_EQ(bridge.CountOf("product 16"), 0);
    ASSERT_TRUE(devices.Open(15, 8));
    EXPECT_EQ(devices.DeviceCount, 17);
    EXPECT_FALSE(devices.IsValidIndex(16));
    EXPECT_FALSE(devices.Open(16, 8));
    EXPECT_FALSE(devices.IsOpen(16));
    EXPECT_TRUE(devices.GetDescription(16).isEmpty());
    EXPECT_EQ(devices.GetDescription(15), "Bridge 15");
}

TEST(USBDevices, DescriptionIsBoundedToItsField)
{
    FakeBridge bridge;
    bridge.Products = {std::string(300, 'x')};
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    EXPECT_EQ(devices.GetDescription(0), QString(255, QLatin1Char('x')));
}

TEST(USBDevices, PresenceNeedsAnOpenSlotAndABridge)
{
    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    EXPECT_FALSE(devices.IsPresent(0));
    ASSERT_TRUE(devices.Open(0, 8));
    EXPECT_TRUE(devices.IsPresent(0));
    bridge.Devices = 0;
    EXPECT_FALSE(devices.IsPresent(0));
    bridge.Devices = 1;
    bridge.CountResult = 1;
    EXPECT_FALSE(devices.IsPresent(0));
}

TEST(USBDevices, PresenceJudgesTheSlotsOwnDevice)
{
    FakeBridge bridge;
    bridge.Devices = 2;
    bridge.Products = {"Bridge A", "Bridge B"};
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    ASSERT_TRUE(devices.Open(0, 8));
    ASSERT_TRUE(devices.IsPresent(0));

    // Bridge A leaves: another device is listed at its index.
    bridge.Devices = 1;
    bridge.Products = {"Bridge B"};
    EXPECT_FALSE(devices.IsPresent(0));
    bridge.Devices = 2;
    bridge.Products = {"Bridge A", "Bridge B"};
    EXPECT_TRUE(devices.IsPresent(0));

    // Still listed, but its handle failed a transfer.
    bridge.ReadResult = 1;
    uint8_t byte = 0;
    EXPECT_EQ(devices.Read(0, &byte, 1), 0);
    bridge.ReadResult = 0;
    EXPECT_FALSE(devices.IsPresent(0));
    devices.Close(0);
    ASSERT_TRUE(devices.Open(0, 8));
    EXPECT_TRUE(devices.IsPresent(0)) << "a new handle starts clean";
    bridge.WriteResult = 1;
    EXPECT_EQ(devices.Write(0, &byte, 1), 0);
    EXPECT_FALSE(devices.IsPresent(0));
}

TEST(USBDevices, EveryOpenedHandleIsClosed)
{
    FakeBridge bridge;
    {
        TUSBDevices devices(&bridge);
        devices.Enumerate();
        ASSERT_TRUE(devices.Open(0, 8));
        ASSERT_TRUE(devices.Open(1, 8));
        ASSERT_TRUE(devices.Open(2, 8));
        devices.Close(0);
        devices.Close(1);
        EXPECT_EQ(devices.DeviceCount, 2);
        EXPECT_FALSE(devices.IsOpen(2)) << "slot 2 is no longer a valid index";
    }
    EXPECT_EQ(bridge.CountOf("close 42"), 1);
    EXPECT_EQ(bridge.CountOf("close 40") + bridge.CountOf("close 41"), 2);

    TUSBDevices devices(&bridge);
    devices.Enumerate();
    ASSERT_TRUE(devices.Open(0, 8));
    devices.Enumerate();
    EXPECT_FALSE(devices.IsOpen(0));
    EXPECT_EQ(devices.DeviceCount, 1);
    EXPECT_EQ(bridge.CountOf("close 43"), 1);
}

TEST(USBDevices, DefaultLibraryIsLookedUpPerCall)
{
    FakeBridge bridge;
    bridge.Devices = 3;
    TUSBDevices devices;
    BridgeLibrary::SetDefault(&bridge);
    EXPECT_EQ(devices.Enumerate(), 3);
    BridgeLibrary::SetDefault(nullptr);
    EXPECT_NE(dynamic_cast<SerialBridgeLibrary*>(&BridgeLibrary::Default()), nullptr);
    EXPECT_EQ(bridge.CountOf("count"), 1);
}

} // namespace
