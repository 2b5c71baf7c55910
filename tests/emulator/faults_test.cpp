// Each fault the emulated controller can commit, as bytes on the wire and as the host sees it.
#include "devicelink/Usbsupport.h"
#include "emulator/ControllerModel.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

using Emu::ControllerModel;
using Emu::OutByte;
using WireBytes::Frame;
using WireBytes::Hex;

namespace {

QByteArray Send(ControllerModel& model, const QByteArray& bytes)
{
    std::vector<OutByte> out;
    for (const char c : bytes)
        model.Receive(uint8_t(c), 0, out);
    QByteArray sent;
    for (const OutByte& o : out)
        sent.append(char(o.Byte));
    return sent;
}

std::vector<uint8_t> InfoOf(const ControllerModel& model)
{
    return std::vector<uint8_t>(model.DeviceInfo.begin(), model.DeviceInfo.end());
}

} // namespace

TEST(Faults, EachKindAltersTheExchangeAsNamed)
{
    const QByteArray request = Hex("038265");
    ControllerModel plain;
    const std::vector<uint8_t> info = InfoOf(plain);
    const QByteArray reply = Frame(0xE5, info);
    auto with = [](QByteArray bytes, int at, uint8_t x) {
        bytes[at] = char(uint8_t(bytes[at]) ^ x);
        return bytes;
    };
    std::vector<uint8_t> half(info.begin(), info.begin() + 16);
    std::vector<uint8_t> more = info;
    more.insert(more.end(), 8, 0xEE);
    struct Case {
        const char* rules;
        QByteArray expected;
    };
    const Case cases[] = {
        {"silence", {}},
        {"echo-only", request},
        {"bad-echo", with(request, 2, 0x01) + reply},
        {"wrong-code", request + Frame(0xE6, info)},
        {"bad-crc", request + with(reply, 1, 0x5A)},
        {"len-bit7", request + with(reply, 0, 0x80)},
        {"cmd-bit7", request + Frame(0x65, info)},
        {"short", request + Frame(0xE5, half)},
        {"truncated", request + reply.left(reply.size() - 1)},
        {"long", request + Frame(0xE5, more)},
        {"refuse", request + reply}, // 'e' has no status to refuse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        ControllerModel model;
        ASSERT_TRUE(model.AddFaults(QString::fromLatin1(c.rules)));
        EXPECT_EQ(Send(model, request).toHex(' '), c.expected.toHex(' '));
        model.ClearFaults();
        EXPECT_EQ(Send(model, request), request + reply) << "cleared";
    }
}

TEST(Faults, RefusedStatusCommandsAnswerOneAndChangeNothing)
{
    ControllerModel model;
    ASSERT_TRUE(model.AddFaults("refuse:l,refuse:o"));
    EXPECT_EQ(Send(model, Frame('l', {0, 0})).mid(5), Frame(0xEC, {1}));
    EXPECT_EQ(Send(model, Frame('o', {1, 8})).mid(5), Frame(0xEF, {1}));
    EXPECT_EQ(model.BitRate(), 38400);
    EXPECT_EQ(Send(model, Frame('f', {1, 0})).mid(5), Frame(0xE6, {0})) << "other commands as usual";
}

TEST(Faults, CallSelectorsPickTheNthOrEveryNthRequest)
{
    struct Case {
        const char* rules;
        std::vector<bool> answered; // per 'e' sent, with a 'd' after each
    };
    const Case cases[] = {
        {"silence:e@2", {true, false, true, true}},
        {"silence:e%2", {true, false, true, false}},
        {"silence@3", {true, false, true, true}}, // third command overall: the second 'e'
        {"silence:d", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        ControllerModel model;
        ASSERT_TRUE(model.AddFaults(QString::fromLatin1(c.rules)));
        for (size_t i = 0; i < c.answered.size(); ++i) {
            EXPECT_EQ(Send(model, Hex("038265")).size() > 3, c.answered[i]) << "call " << i + 1;
            Send(model, Hex("038564"));
        }
    }
}

TEST(Faults, StallFallsSilentAfterTheGivenBlocks)
{
    ControllerModel model;
    ASSERT_TRUE(model.AddFaults("stall@2"));
    for (int b = 0; b < 2; ++b) {
        ASSERT_EQ(Send(model, Frame('l', {uint8_t(b), 0})).mid(5), Frame(0xEC, {0}));
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(Send(model, Frame('m')).size(), 3 + 36);
        ASSERT_EQ(Send(model, Frame('n')).mid(3), Frame(0xEE, {0}));
    }
    EXPECT_TRUE(model.Stalled());
    EXPECT_TRUE(Send(model, Frame('l', {2, 0})).isEmpty());
    EXPECT_TRUE(Send(model, Hex("038265")).isEmpty());
    model.Reset();
    EXPECT_FALSE(Send(model, Hex("038265")).isEmpty()) << "a power cycle ends the stall";
}

TEST(Faults, RulesThatDoNotParseAreRejectedWhole)
{
    for (const char* bad : {"bogus", "stall", "silence@0", "bad-crc:z", "silence:e@", "silence,nonsense"}) {
        SCOPED_TRACE(bad);
        std::vector<Emu::FaultRule> rules;
        QString error;
        EXPECT_FALSE(Emu::ParseFaultRules(QString::fromLatin1(bad), &rules, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(rules.empty());
    }
    std::vector<Emu::FaultRule> rules;
    ASSERT_TRUE(Emu::ParseFaultRules("bad-crc:m@3; echo-only%4 , stall@5", &rules));
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].Kind, Emu::FaultKind::BadCrc);
    EXPECT_EQ(rules[0].Letter, 'm');
    EXPECT_EQ(rules[0].Nth, 3);
    EXPECT_EQ(rules[1].Every, 4);
    EXPECT_EQ(rules[2].Count, 5);
}

TEST(Faults, TheHostRejectsEveryBrokenReply)
{
    for (const char* rules : {"silence:e", "echo-only:e", "bad-echo:e", "wrong-code:e", "bad-crc:e", "len-bit7:e",
                             "cmd-bit7:e", "truncated:e"}) {
        SCOPED_TRACE(rules);
        Emu::EmulatedBridgeLibrary bridge;
        ASSERT_TRUE(bridge.Device(0).AddFaults(QString::fromLatin1(rules)));
        TUSBDevices devices(&bridge);
        devices.Enumerate();
        ASSERT_TRUE(devices.Open(0, 8));
        uint8_t info[32] = {};
        EXPECT_FALSE(devices.RunCommand(0, 'e', info, nullptr));
        EXPECT_EQ(bridge.Device(0).Calls('e'), 5);
    }
}

TEST(Faults, OneBadChunkCostsTheViewerItsBlockButNotTheNextExchange)
{
    Emu::EmulatedBridgeLibrary bridge;
    ASSERT_TRUE(bridge.Device(0).AddFaults("bad-crc:m@3"));
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    ASSERT_TRUE(devices.Open(0, 8));
    const uint8_t block[2] = {0, 0};
    uint8_t status = 1;
    ASSERT_TRUE(devices.RunCommand(0, 'l', &status, block));
    uint8_t chunk[33];
    EXPECT_TRUE(devices.RunCommand(0, 'm', chunk, nullptr));
    EXPECT_TRUE(devices.RunCommand(0, 'm', chunk, nullptr));
    EXPECT_FALSE(devices.RunCommand(0, 'm', chunk, nullptr));
    EXPECT_TRUE(devices.RunCommand(0, 'n', &status, nullptr));
    EXPECT_EQ(status, 1) << "the block was cut short";
}
