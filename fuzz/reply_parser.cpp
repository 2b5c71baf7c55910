// Arbitrary bytes as the controller's answer to each command letter: the exchange may fail,
// but it must never read or write past the fixed request and reply blocks.
// Input: letter selector, flags, request block, reply bytes. Flags: bit 0: the bytes replace
// the echo too (raw line); bit 1: the bytes are the reply's data and a frame with a valid CRC
// is built around them, so the checks after the CRC are reached; bit 2 (with bit 1): the first
// two bytes are LEN and CMD as sent, the CRC still matching them.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "tests/devicelink/support/FakeBridge.h"

#include <algorithm>
#include <vector>

namespace {
struct Sizes {
    char letter;
    int request;
    int reply;
};
constexpr Sizes Letters[] = {
    {'d', 0, 0}, {'e', 0, DeviceInfoSize}, {'f', ValueRequestSize, StatusReplySize},
    {'g', FlashRequestSize, StatusReplySize}, {'h', 0, StatusReplySize}, {'i', 0, MaxFrameData},
    {'j', MemoryWriteSize, MemoryWriteSize}, {'k', MemoryReadRequestSize, MemoryReadReplySize},
    {'l', BlockRequestSize, StatusReplySize}, {'m', 0, ChunkReplySize}, {'n', 0, StatusReplySize},
    {'o', SpeedRequestSize, StatusReplySize}};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Sizes& s = Letters[data[0] % std::size(Letters)];
    const bool rawLine = data[1] & 1;
    const bool built = data[1] & 2;
    const bool ownHead = data[1] & 4;
    size_t at = 2;
    // Exactly sized heap blocks, so any overrun is seen.
    std::vector<uint8_t> request(size_t(s.request));
    for (auto& b : request)
        b = at < size ? data[at++] : 0;
    Bytes line(data + at, data + size);
    if (built && ownHead && line.size() >= 2) {
        Bytes covered = {line[0], 0x14, line[1]};
        covered.insert(covered.end(), line.begin() + 2, line.end());
        Bytes frame = covered;
        frame[1] = BitwiseCrc8(covered);
        line = frame;
    } else if (built) {
        if (line.size() > size_t(MaxFrameData))
            line.resize(size_t(MaxFrameData));
        line = ReplyFrame(uint8_t(s.letter), line);
    }

    FakeBridge bridge;
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    devices.ChunkAttempts = 5;
    if (!devices.Open(0, 8))
        return 0;
    if (rawLine) {
        bridge.Echo = false;
        bridge.Incoming = line;
    } else {
        bridge.Replies.push_back(line);
    }
    std::vector<uint8_t> reply(size_t(s.reply));
    devices.RunCommand(0, s.letter, reply.empty() ? nullptr : reply.data(),
                       request.empty() ? nullptr : request.data());
    return 0;
}
