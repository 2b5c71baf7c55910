#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "support/FakeBridge.h"

#include <gtest/gtest.h>

namespace {

class Protocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(devices.Enumerate(), 1);
        ASSERT_TRUE(devices.Open(0, 8));
        bridge.Calls.clear();
        bridge.Writes.clear();
        bridge.ReadCalls = 0;
    }

    bool Run(char letter, uint8_t* reply = nullptr, const Bytes& request = {})
    {
        return devices.RunCommand(0, letter, reply, request.empty() ? nullptr : request.data());
    }

    FakeBridge bridge;
    TUSBDevices devices {&bridge};
};

Bytes Info32(uint8_t fill)
{
    return Bytes(32, fill);
}

TEST(Crc, BuilderMatchesTheDocumentedFrames)
{
    EXPECT_EQ(RequestFrame('d', {}), (Bytes {0x03, 0x85, 0x64}));
    EXPECT_EQ(RequestFrame('e', {}), (Bytes {0x03, 0x82, 0x65}));
    EXPECT_EQ(RequestFrame('k', {0x1F, 0x00, 0x02, 0x00}), (Bytes {0x07, 0xA5, 0x6B, 0x1F, 0x00, 0x02, 0x00}));
    const Bytes covered = {0x07, 0x14, 0x6B, 0x1F, 0x00, 0x02, 0x00};
    EXPECT_EQ(Crc8(covered.data(), int(covered.size())), 0xA5);
}

TEST_F(Protocol, RequestFramesOnTheWire)
{
    struct Case {
        char letter;
        Bytes request;
        Bytes frame;
    };
    const Case cases[] = {
        {'d', {}, {0x03, 0x85, 0x64}},
        {'e', {}, {0x03, 0x82, 0x65}},
        {'k', {0x1F, 0x00, 0x02, 0x00}, {0x07, 0xA5, 0x6B, 0x1F, 0x00, 0x02, 0x00}},
        {'o', {9}, {0x05, 0x0A, 0x6F, 0x01, 0x19}},
        {'o', {7}, {0x05, 0xDC, 0x6F, 0x01, 0x33}},
        {'f', {0x34, 0x12}, RequestFrame('f', {0x34, 0x12})},
        {'l', {0x05, 0x00}, RequestFrame('l', {0x05, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        bridge.Writes.clear();
        Run(c.letter, nullptr, c.request);
        ASSERT_FALSE(bridge.Writes.empty());
        EXPECT_EQ(bridge.Writes[0], c.frame);
    }
}

TEST_F(Protocol, EndCommandReadsOnlyItsEcho)
{
    bridge.Replies.push_back(ReplyFrame('d', {0}));
    EXPECT_TRUE(Run('d'));
    EXPECT_EQ(bridge.Calls, (std::vector<std::string> {"write 3", "read 3"}));
}

TEST_F(Protocol, InformationReplyIsCopiedAndTerminated)
{
    bridge.Replies.push_back(ReplyFrame('e', Info32(0x41)));
    uint8_t reply[32] = {};
    ASSERT_TRUE(Run('e', reply));
    EXPECT_EQ(reply[0], 0x41);
    EXPECT_EQ(reply[30], 0x41);
    EXPECT_EQ(reply[31], 0);
    EXPECT_EQ(bridge.Writes.size(), 1u);
}

TEST_F(Protocol, GFlashRequestEndsWithZero)
{
    bridge.Replies.push_back(ReplyFrame('g', {0}));
    uint8_t status = 0xFF;
    ASSERT_TRUE(Run('g', &status, Bytes(17, 0xEE)));
    ASSERT_EQ(bridge.Writes[0].size(), 3u + 17u);
    EXPECT_EQ(bridge.Writes[0][3 + 15], 0xEE);
    EXPECT_EQ(bridge.Writes[0][3 + 16], 0x00);
    EXPECT_EQ(status, 0);
}

TEST_F(Protocol, ReplyFaultsFailTheExchange)
{
    Bytes e35 = ReplyFrame('e', Info32(1));
    Bytes badCrc = e35;
    badCrc[1] ^= 0x01;
    Bytes lenBit = e35;
    lenBit[0] |= 0x80;
    Bytes truncated(e35.begin(), e35.begin() + 20);

    struct Case {
        const char* name;
        char letter;
        Bytes request;
        Bytes reply; // after a correct echo
    };
    const Case cases[] = {
        {"e: CMD without bit 7", 'e', {}, RequestFrame('e', Info32(1))},
        {"e: answered with code f", 'e', {}, ReplyFrame('f', Info32(1))},
        {"e: CRC off by one bit", 'e', {}, badCrc},
        {"e: LEN with bit 7", 'e', {}, lenBit},
        {"e: frame cut short", 'e', {}, truncated},
        {"e: 31 data bytes", 'e', {}, ReplyFrame('e', Bytes(31, 1))},
        {"e: silence", 'e', {}, {}},
        {"e: LEN 1", 'e', {}, {0x01}},
        {"e: LEN 0", 'e', {}, {0x00}},
        {"f: status without its byte", 'f', {1, 0}, ReplyFrame('f', {})},
        {"h: status without its byte", 'h', {}, ReplyFrame('h', {})},
        {"l: status without its byte", 'l', {2, 0}, ReplyFrame('l', {})},
        {"n: status without its byte", 'n', {}, ReplyFrame('n', {})},
        {"m: 32 bytes", 'm', {}, ReplyFrame('m', Bytes(32, 0))},
        {"k: fewer bytes than asked", 'k', {0x10, 0, 2, 0}, ReplyFrame('k', {0x10, 0, 2, 0, 9})},
        {"k: other address", 'k', {0x10, 0, 2, 0}, ReplyFrame('k', {0x11, 0, 2, 0, 9, 9})},
        {"k: other count", 'k', {0x10, 0, 2, 0}, ReplyFrame('k', {0x10, 0, 3, 0, 9, 9, 9})},
        {"k: header only", 'k', {0x10, 0, 2, 0}, ReplyFrame('k', {0x10, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.Replies.clear();
        bridge.Incoming.clear();
        bridge.Replies.push_back(c.reply);
        uint8_t reply[64];
        std::fill(std::begin(reply), std::end(reply), 0xAA);
        EXPECT_FALSE(Run(c.letter, reply, c.request));
        EXPECT_EQ(reply[0], 0xAA) << "a failed exchange must not fill the reply";
    }
}

TEST_F(Protocol, EchoFaultsFailBeforeAnyReplyIsRead)
{
    struct Case {
        const char* name;
        std::function<Bytes(const Bytes&)> echo;
        int reads;
    };
    const Case cases[] = {
        {"last data byte differs", [](Bytes w) { w.back() ^= 1; return w; }, 2},
        {"CRC byte differs", [](Bytes w) { w[1] ^= 1; return w; }, 2},
        {"only two bytes", [](Bytes w) { w.resize(2); return w; }, 1},
        {"head only", [](Bytes w) { w.resize(3); return w; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.Incoming.clear();
        bridge.ReadCalls = 0;
        bridge.Responder = [&](const Bytes& w) {
            Bytes out = c.echo(w);
            const Bytes frame = ReplyFrame('k', {0x1F, 0, 2, 0, 5, 6});
            if (out.size() == w.size())
                out.insert(out.end(), frame.begin(), frame.end());
            return out;
        };
        uint8_t reply[20] = {};
        EXPECT_FALSE(Run('k', reply, {0x1F, 0, 2, 0}));
        EXPECT_EQ(bridge.ReadCalls, c.reads);
    }
}

TEST_F(Protocol, ShortWriteFails)
{
    bridge.WriteShortBy = 1;
    bridge.Replies.push_back(ReplyFrame('h', {0}));
    uint8_t status = 0xFF;
    EXPECT_FALSE(Run('h', &status));
    EXPECT_EQ(bridge.ReadCalls, 0);
}

TEST_F(Protocol, LongRepliesStayInsideTheCallersBlock)
{
    struct Case {
        const char* name;
        char letter;
        Bytes request;
        Bytes data;
        int size; // the caller's fixed block
    };
    Bytes k = {0x20, 0, 16, 0};
    for (int i = 0; i < 16 + 5; ++i)
        k.push_back(uint8_t(i + 1));
    const Case cases[] = {
        {"status", 'f', {1, 0}, {0, 7, 7, 7}, 1},
        {"speed", 'o', {8}, {0, 7, 7}, 1},
        {"information", 'e', {}, Bytes(40, 0x42), 32},
        {"chunk", 'm', {}, Bytes(50, 0x43), 33},
        {"memory read", 'k', {0x20, 0, 16, 0}, k, 20},
        {"memory write", 'j', Bytes(20, 0), Bytes(30, 0x44), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.Incoming.clear();
        bridge.Replies.clear();
        bridge.Replies.push_back(ReplyFrame(uint8_t(c.letter), c.data));
        uint8_t block[128];
        std::fill(std::begin(block), std::end(block), 0xAA);
        Bytes request = c.request;
        ASSERT_TRUE(Run(c.letter, block, request));
        EXPECT_EQ(block[c.size], 0xAA);
        EXPECT_EQ(block[0], c.data[0]);
    }
}

TEST_F(Protocol, SpeedReplyMayBeEmpty)
{
    bridge.Replies.push_back(ReplyFrame('o', {}));
    uint8_t reply = 0x5A;
    EXPECT_TRUE(Run('o', &reply, {8}));
    EXPECT_EQ(reply, 0x5A);
}

TEST_F(Protocol, StatusIsReadFromTheReply)
{
    bridge.Replies.push_back(ReplyFrame('n', {3}));
    uint8_t status = 0;
    ASSERT_TRUE(Run('n', &status));
    EXPECT_EQ(status, 3);
}

TEST_F(Protocol, AttemptsAgainstASilentController)
{
    struct Case {
        char letter;
        int chunkAttempts;
        int writes;
    };
    const Case cases[] = {{'e', 1, 5}, {'m', 1, 1}, {'m', 5, 5}, {'f', 5, 1}, {'k', 5, 1}, {'n', 5, 1}};
    bridge.Echo = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " with chunk attempts " + std::to_string(c.chunkAttempts));
        devices.ChunkAttempts = c.chunkAttempts;
        bridge.Writes.clear();
        bridge.Calls.clear();
        uint8_t reply[64] = {};
        EXPECT_FALSE(Run(c.letter, reply, Bytes(20, 0)));
        EXPECT_EQ(int(bridge.Writes.size()), c.writes);
        EXPECT_EQ(bridge.CountOf("flush 1 1"), c.writes - 1) << "each retry starts from an empty line";
    }
}

TEST_F(Protocol, EndCommandIsNeverRepeated)
{
    bridge.Echo = false;
    EXPECT_FALSE(Run('d'));
    EXPECT_EQ(bridge.Writes.size(), 1u);
}

TEST_F(Protocol, InformationSucceedsOnALaterAttempt)
{
    bridge.Replies.push_back({});
    bridge.Replies.push_back({});
    bridge.Replies.push_back(ReplyFrame('e', Info32(0x30)));
    uint8_t reply[32] = {};
    EXPECT_TRUE(Run('e', reply));
    EXPECT_EQ(bridge.Writes.size(), 3u);
    EXPECT_EQ(reply[0], 0x30);
}

TEST_F(Protocol, LateReplyOfAFailedAttemptDoesNotSpoilTheNext)
{
    const Bytes full = ReplyFrame('e', Info32(0x31));
    bridge.Replies.push_back(Bytes(full.begin(), full.begin() + 13));
    bridge.LateBytes.assign(full.begin() + 13, full.end());
    bridge.Replies.push_back(ReplyFrame('e', Info32(0x32)));
    uint8_t reply[32] = {};
    EXPECT_TRUE(Run('e', reply));
    EXPECT_EQ(bridge.Writes.size(), 2u);
    EXPECT_EQ(reply[0], 0x32);
}

TEST_F(Protocol, LettersThatSendNothing)
{
    uint8_t reply[4] = {};
    EXPECT_TRUE(devices.RunCommand(0, 0, reply, nullptr));
    EXPECT_FALSE(devices.RunCommand(0, 'p', reply, nullptr));
    EXPECT_FALSE(devices.RunCommand(0, 'c', reply, nullptr));
    EXPECT_FALSE(devices.RunCommand(0, 'f', reply, nullptr)) << "a request block is required";
    EXPECT_FALSE(devices.RunCommand(1, 'e', reply, nullptr)) << "slot 1 was never opened";
    EXPECT_FALSE(devices.RunCommand(2, 'e', reply, nullptr)) << "slot 2 is not valid";
    EXPECT_TRUE(bridge.Writes.empty());
}

TEST(Package, CodesAndModes)
{
    for (int code = 0; code < 256; ++code) {
        const bool valid = code == 0 || (code >= 100 && code <= 111);
        EXPECT_EQ(TPackage::IsValidCode(uint8_t(code)), valid) << code;
        const bool letter = code == 0 || (code >= 'd' && code <= 'o');
        EXPECT_EQ(TDeviceCommand::IsValidLetter(char(code)), letter) << code;
    }
    TPackage p(nullptr, 0);
    EXPECT_FALSE(p.Set(99, nullptr, 0));
    EXPECT_EQ(p.FrameLen, 3);
    EXPECT_EQ(p.FrameCmd, 0);
    EXPECT_FALSE(p.Pack(2));
    const uint8_t data[] = {0x1F, 0x00, 0x02, 0x00};
    ASSERT_TRUE(p.Set('k', data, 4));
    ASSERT_TRUE(p.Pack(0));
    EXPECT_EQ(p.FrameLen, 7);
    EXPECT_EQ(p.FrameCrc, 0xA5);
    EXPECT_TRUE(p.CheckCrc(0));
    EXPECT_FALSE(p.Send(true)) << "no device list";
}

} // namespace
