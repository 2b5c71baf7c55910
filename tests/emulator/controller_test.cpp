// The emulated controller's bytes on the wire: echo, replies, memories and state changes.
#include "emulator/ControllerModel.h"
#include "support/WireBytes.h"

#include <gtest/gtest.h>

using Emu::ControllerModel;
using Emu::FrameLogEntry;
using Emu::OutByte;
using WireBytes::Bytes;
using WireBytes::Frame;
using WireBytes::Hex;

namespace {

// Everything the controller sends in answer to the bytes.
QByteArray Send(ControllerModel& model, const QByteArray& bytes, int64_t at = 0)
{
    std::vector<OutByte> out;
    for (const char c : bytes)
        model.Receive(uint8_t(c), at, out);
    QByteArray sent;
    for (const OutByte& o : out)
        sent.append(char(o.Byte));
    return sent;
}

QByteArray EepromBytes(const ControllerModel& model, int at, int n)
{
    return QByteArray(reinterpret_cast<const char*>(model.Eeprom.data() + at), n);
}

} // namespace

TEST(ControllerModel, DocumentedRequestFramesAreEchoedAndAnswered)
{
    struct Case {
        const char* request;
        QByteArray replyData;
        uint8_t replyCmd;
        bool replies;
    };
    ControllerModel model;
    const QByteArray info(reinterpret_cast<const char*>(model.DeviceInfo.data()), 32);
    const QByteArray blockCount = Bytes({0x1F, 0x00, 0x02, 0x00}) + EepromBytes(model, 0x1F, 2);
    const Case cases[] = {
        {"038564", {}, 0, false},                   // 'd' has no reply
        {"038265", info, 0xE5, true},                // 'e'
        {"07A56B1F000200", blockCount, 0xEB, true},  // 'k' 2 bytes at 0x1F
        {"050A6F0119", Bytes({0}), 0xEF, true},      // 'o' divisor 25
        {"05DC6F0133", Bytes({0}), 0xEF, true},      // 'o' divisor 51
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        model.Reset();
        const QByteArray request = Hex(c.request);
        std::vector<uint8_t> data(request.begin() + 3, request.end());
        ASSERT_EQ(request, Frame(uint8_t(request[2]), data)) << "the documented frame is well formed";
        std::vector<uint8_t> reply(c.replyData.begin(), c.replyData.end());
        const QByteArray expected = request + (c.replies ? Frame(c.replyCmd, reply) : QByteArray());
        EXPECT_EQ(Send(model, request).toHex(' '), expected.toHex(' '));
    }
}

TEST(ControllerModel, DeviceRecordCarriesBootLoaderMagicAndTerminatedName)
{
    ControllerModel model;
    const QByteArray out = Send(model, Hex("038265"));
    ASSERT_EQ(out.size(), 3 + 35);
    const QByteArray reply = out.mid(3);
    EXPECT_EQ(uint8_t(reply[0]), 0x23);
    EXPECT_EQ(uint8_t(reply[2]), 0xE5);
    EXPECT_EQ(uint8_t(reply[3 + 6]), 0x01);
    EXPECT_EQ(uint8_t(reply[3 + 7]), 0xB0);
    EXPECT_EQ(reply.mid(3 + 16, 16).indexOf('\0') >= 0, true);
}

TEST(ControllerModel, WriteThenReadRoundTripsEveryBlockOfTheImage)
{
    ControllerModel model;
    std::vector<uint8_t> image(395);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(0xC3 ^ (i * 13));
    for (int offset = 0; offset < 395; offset += 16) {
        const int n = std::min(16, 395 - offset);
        std::vector<uint8_t> req(20, 0xAA);
        req[0] = uint8_t(offset);
        req[1] = uint8_t(offset >> 8);
        req[2] = uint8_t(n);
        req[3] = 0;
        for (int i = 0; i < n; ++i)
            req[size_t(4 + i)] = image[size_t(offset + i)];
        const QByteArray out = Send(model, Frame('j', req));
        ASSERT_EQ(out.mid(23), Frame(0xEA, {uint8_t(offset), uint8_t(offset >> 8), uint8_t(n), 0}));
    }
    QByteArray readBack;
    for (int offset = 0; offset < 395; offset += 16) {
        const int n = std::min(16, 395 - offset);
        const QByteArray out = Send(model, Frame('k', {uint8_t(offset), uint8_t(offset >> 8), uint8_t(n), 0}));
        const QByteArray reply = out.mid(7);
        ASSERT_EQ(uint8_t(reply[0]), 3 + 4 + n);
        ASSERT_EQ(reply.mid(3, 4), Bytes({offset & 0xFF, offset >> 8, n, 0}));
        readBack += reply.mid(7);
    }
    EXPECT_EQ(readBack, QByteArray(reinterpret_cast<const char*>(image.data()), 395));
}

TEST(ControllerModel, ReadsBeyondTheImageAreClippedAndWritesThereChangeNothing)
{
    ControllerModel model;
    QByteArray reply = Send(model, Frame('k', {0x88, 0x01, 16, 0})).mid(7); // 392: three bytes left
    EXPECT_EQ(reply.mid(3, 4), Bytes({0x88, 0x01, 3, 0}));
    EXPECT_EQ(reply.size(), 3 + 4 + 3);
    reply = Send(model, Frame('k', {0x00, 0x00, 40, 0})).mid(7);
    EXPECT_EQ(uint8_t(reply[5]), 16) << "at most 16 bytes a read";
    const auto before = model.Eeprom;
    std::vector<uint8_t> req(20, 0x55);
    req[0] = 0x8B; // 395
    req[1] = 0x01;
    req[2] = 16;
    req[3] = 0;
    Send(model, Frame('j', req));
    EXPECT_EQ(model.Eeprom, before);
}

TEST(ControllerModel, LoggerBlockCycleDeliversEightChunksInOrder)
{
    ControllerModel model;
    model.UseSyntheticRun(3);
    const uint8_t* block = model.Logger().Block(2);
    EXPECT_EQ(Send(model, Frame('l', {2, 0})).mid(5), Frame(0xEC, {0}));
    for (int i = 0; i < 8; ++i) {
        std::vector<uint8_t> chunk(33);
        chunk[0] = uint8_t(i);
        std::copy(block + i * 32, block + i * 32 + 32, chunk.begin() + 1);
        EXPECT_EQ(Send(model, Frame('m')).mid(3), Frame(0xED, chunk)) << "chunk " << i;
    }
    EXPECT_EQ(Send(model, Frame('n')).mid(3), Frame(0xEE, {0}));
    EXPECT_EQ(model.BlocksDelivered(), 1);
    // A block cut short is not done; a block beyond the memory is refused.
    Send(model, Frame('l', {0, 0}));
    Send(model, Frame('m'));
    EXPECT_EQ(Send(model, Frame('n')).mid(3), Frame(0xEE, {1}));
    EXPECT_EQ(Send(model, Frame('l', {0x00, 0x08})).mid(5), Frame(0xEC, {1})) << "block 2048";
}

TEST(ControllerModel, MemoryValuesSitAtTheirAddresses)
{
    ControllerModel model;
    model.UseSyntheticRun(7, {33, 1200});
    EXPECT_EQ(EepromBytes(model, 0x19, 2), Bytes({33, 0}));
    EXPECT_EQ(EepromBytes(model, 0x1F, 2), Bytes({7, 0}));
    EXPECT_EQ(EepromBytes(model, 0x21, 2), Bytes({0xB0, 0x04}));
}

TEST(ControllerModel, SpeedSwitchTakesEffectAfterTheReplyAndEndsWithTheExchange)
{
    ControllerModel model;
    EXPECT_EQ(model.BitRate(), 38400);
    Send(model, Frame('o', {1, 8}));
    EXPECT_EQ(model.BitRate(), 115200);
    Send(model, Hex("038564"));     // 'd'
    EXPECT_EQ(model.BitRate(), 38400);
    const QByteArray refused = Send(model, Frame('o', {2, 8})).mid(5);
    EXPECT_EQ(refused, Frame(0xEF, {1}));
    EXPECT_EQ(model.BitRate(), 38400);
}

TEST(ControllerModel, MalformedRequestsAreEchoedButNotAnswered)
{
    ControllerModel model;
    QByteArray badCrc = Hex("038265");
    badCrc[1] = char(0x83);
    EXPECT_EQ(Send(model, badCrc), badCrc);
    QByteArray replyBit = Frame(0xE5);
    EXPECT_EQ(Send(model, replyBit), replyBit);
    const QByteArray wrongLength = Frame('l', {1});
    EXPECT_EQ(Send(model, wrongLength), wrongLength);
    const QByteArray unknown = Frame('p');
    EXPECT_EQ(Send(model, unknown), unknown);
    EXPECT_EQ(Send(model, Bytes({0x02, 0xFF})), Bytes({0x02, 0xFF})) << "bytes that start no frame";
    EXPECT_EQ(model.Calls(), 2) << "only the frames with a good CRC count";
    // A partial frame is dropped after a pause; the next frame is understood.
    std::vector<OutByte> out;
    model.Receive(0x03, 0, out);
    model.Receive(0x82, 0, out);
    const QByteArray later = Send(model, Hex("038265"), 1000000);
    EXPECT_EQ(later.size(), 3 + 35);
}

TEST(ControllerModel, BootLoaderWritesFlashInsteadOfTheImage)
{
    ControllerModel model;
    const auto image = model.Eeprom;
    EXPECT_EQ(Send(model, Frame('g', std::vector<uint8_t>(17, 0))).mid(20), Frame(0xE7, {1})) << "no boot loader yet";
    EXPECT_EQ(Send(model, Frame('f', {0x01, 0xB0})).mid(5), Frame(0xE6, {0}));
    EXPECT_TRUE(model.BootLoaderMode());
    EXPECT_EQ(Send(model, Frame('g', std::vector<uint8_t>(17, 3))).mid(20), Frame(0xE7, {0}));
    EXPECT_EQ(Send(model, Frame('h')).mid(3), Frame(0xE8, {0}));
    std::vector<uint8_t> req(20, 0);
    const uint8_t head[] = {0x00, 0x10, 4, 0, 1, 2, 3, 4};
    std::copy(std::begin(head), std::end(head), req.begin());
    Send(model, Frame('j', req));
    EXPECT_EQ(Send(model, Frame('k', {0x00, 0x10, 5, 0})).mid(7), Frame(0xEB, {0x00, 0x10, 5, 0, 1, 2, 3, 4, 0xFF}));
    EXPECT_EQ(model.Eeprom, image);
    Send(model, Hex("038564"));
    EXPECT_FALSE(model.BootLoaderMode());
}

TEST(ControllerModel, FrameLogHoldsRequestEchoAndReplyBytes)
{
    ControllerModel model;
    Send(model, Hex("038265"));
    Send(model, Hex("038564"));
    const auto requests = model.Frames(FrameLogEntry::Request);
    const auto replies = model.Frames(FrameLogEntry::Reply);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], Hex("038265"));
    EXPECT_EQ(requests[1], Hex("038564"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(uint8_t(replies[0][2]), 0xE5);
    EXPECT_EQ(model.Frames(FrameLogEntry::Echo), requests);
}
