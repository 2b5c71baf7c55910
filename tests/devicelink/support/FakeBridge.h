#pragma once
// A scripted bridge for tests and fuzzers: every write may be echoed and answered with bytes
// that the following reads take; every call is logged.
#include "devicelink/BridgeLibrary.h"
#include "tests/support/Frames.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// CRC-8 (0x07) computed bit by bit, independent of the table the link uses.
inline uint8_t BitwiseCrc8(const Bytes& bytes) { return Frames::Crc8(bytes); }
// A frame as the controller sends it: LEN, CRC, code | 0x80, data.
Bytes ReplyFrame(uint8_t code, const Bytes& data);
// A request frame as the host sends it.
Bytes RequestFrame(uint8_t code, const Bytes& data);

class FakeBridge : public BridgeLibrary {
public:
    int32_t Devices = 1;
    int CountResult = 0;
    std::vector<std::string> Products; // device i reads Products[i], else "Bridge i"
    int OpenResult = 0;
    int LineResult = 0;
    int BaudResult = 0;
    int ReadResult = 0;
    int WriteResult = 0;
    int WriteShortBy = 0;       // a write reports this many bytes fewer
    int32_t ReportedExtra = 0;  // a read reports this many bytes more than it gave

    bool Echo = true;
    std::deque<Bytes> Replies;  // one per write, after the echo
    // When set, replaces Echo/Replies: the bytes that a write makes arrive.
    std::function<Bytes(const Bytes& written)> Responder;
    // Bytes that arrive only after the next read came up short (a reply that was too slow).
    Bytes LateBytes;

    Bytes Incoming;
    std::vector<Bytes> Writes;
    std::vector<std::string> Calls;
    int ReadCalls = 0;
    int32_t NextHandle = 40;
    int ReadTimeout = -1;
    int WriteTimeout = -1;
    int32_t BitRate = 0;
    uint16_t LineWord = 0;

    int CountOf(const std::string& call) const;

    int GetNumDevices(int32_t* count) override;
    int GetProductString(int device, char* buffer, int bufferSize, int options) override;
    int Open(int device, int32_t* handle) override;
    int Close(int32_t handle) override;
    int Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead) override;
    int Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten) override;
    int FlushBuffers(int32_t handle, int tx, int rx) override;
    int SetTimeouts(int readTimeoutMs, int writeTimeoutMs) override;
    int SetBaudRate(int32_t handle, int32_t bitRate) override;
    int SetLineControl(int32_t handle, uint16_t word) override;
    int SetFlowControl(int32_t handle, int a, int b, int c, int d, int e, int f) override;
};

// A controller behind the fake: echoes each request and answers the commands the firmware walk
// uses. 'k' reads Memory, 'j' writes it, 'e' answers Info.
struct FakeController {
    Bytes Info = Bytes(32, 0);
    Bytes Memory = Bytes(256, 0);
    uint8_t Status = 0;                // status byte of 'f' 'g' 'h'
    std::vector<Bytes> Requests;       // every request frame seen
    std::string Letters;               // every command letter seen, in order

    void SetMagic(uint16_t magic);
    // Installs this controller as the bridge's responder.
    void Attach(FakeBridge& bridge);
    Bytes Answer(const Bytes& written);
};
