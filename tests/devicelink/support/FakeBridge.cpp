#include "FakeBridge.h"

#include <algorithm>
#include <cstring>

Bytes ReplyFrame(uint8_t code, const Bytes& data) { return Frames::Build(uint8_t(code | 0x80), data); }
Bytes RequestFrame(uint8_t code, const Bytes& data) { return Frames::Build(code, data); }

int FakeBridge::CountOf(const std::string& call) const
{
    return int(std::count(Calls.begin(), Calls.end(), call));
}

int FakeBridge::GetNumDevices(int32_t* count)
{
    Calls.push_back("count");
    if (CountResult != 0)
        return CountResult;
    *count = Devices;
    return 0;
}

int FakeBridge::GetProductString(int device, char* buffer, int bufferSize, int options)
{
    Calls.push_back("product " + std::to_string(device));
    std::string text = size_t(device) < Products.size() ? Products[size_t(device)]
                                                         : "Bridge " + std::to_string(device);
    // Writes exactly what it has, terminated when there is room: a long text tests the bound.
    const size_t n = std::min(text.size(), size_t(bufferSize));
    std::memcpy(buffer, text.data(), n);
    if (n < size_t(bufferSize))
        buffer[n] = '\0';
    return 0;
}

int FakeBridge::Open(int device, int32_t* handle)
{
    Calls.push_back("open " + std::to_string(device));
    if (OpenResult != 0)
        return OpenResult;
    *handle = NextHandle++;
    return 0;
}

int FakeBridge::Close(int32_t handle)
{
    Calls.push_back("close " + std::to_string(handle));
    return 0;
}

int FakeBridge::Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead)
{
    ++ReadCalls;
    Calls.push_back("read " + std::to_string(n));
    if (ReadResult != 0)
        return ReadResult;
    const int got = std::min(n, int(Incoming.size()));
    std::copy_n(Incoming.begin(), got, buffer);
    Incoming.erase(Incoming.begin(), Incoming.begin() + got);
    if (got < n && !LateBytes.empty()) {
        Incoming.insert(Incoming.end(), LateBytes.begin(), LateBytes.end());
        LateBytes.clear();
    }
    *bytesRead = got + ReportedExtra;
    return 0;
}

int FakeBridge::Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten)
{
    Calls.push_back("write " + std::to_string(n));
    if (WriteResult != 0)
        return WriteResult;
    Bytes written(buffer, buffer + n);
    Writes.push_back(written);
    Bytes arriving;
    if (Responder) {
        arriving = Responder(written);
    } else {
        if (Echo)
            arriving = written;
        if (!Replies.empty()) {
            arriving.insert(arriving.end(), Replies.front().begin(), Replies.front().end());
            Replies.pop_front();
        }
    }
    Incoming.insert(Incoming.end(), arriving.begin(), arriving.end());
    *bytesWritten = n - WriteShortBy;
    return 0;
}

int FakeBridge::FlushBuffers(int32_t handle, int tx, int rx)
{
    Calls.push_back("flush " + std::to_string(tx) + " " + std::to_string(rx));
    if (rx)
        Incoming.clear();
    return 0;
}

int FakeBridge::SetTimeouts(int readTimeoutMs, int writeTimeoutMs)
{
    Calls.push_back("timeouts " + std::to_string(readTimeoutMs) + " " + std::to_string(writeTimeoutMs));
    ReadTimeout = readTimeoutMs;
    WriteTimeout = writeTimeoutMs;
    return 0;
}

int FakeBridge::SetBaudRate(int32_t handle, int32_t bitRate)
{
    Calls.push_back("baud " + std::to_string(bitRate));
    if (BaudResult != 0)
        return BaudResult;
    BitRate = bitRate;
    return 0;
}

int FakeBridge::SetLineControl(int32_t handle, uint16_t word)
{
    Calls.push_back("line " + std::to_string(word));
    if (LineResult != 0)
        return LineResult;
    LineWord = word;
    return 0;
}

int FakeBridge::SetFlowControl(int32_t handle, int a, int b, int c, int d, int e, int f)
{
    Calls.push_back("flow " + std::to_string(a) + std::to_string(b) + std::to_string(c)
                    + std::to_string(d) + std::to_string(e) + std::to_string(f));
    return 0;
}

// ---- FakeController

void FakeController::SetMagic(uint16_t magic)
{
    Info[6] = uint8_t(magic);
    Info[7] = uint8_t(magic >> 8);
}

void FakeController::Attach(FakeBridge& bridge)
{
    bridge.Responder = [this](const Bytes& w) { return Answer(w); };
}

Bytes FakeController::Answer(const Bytes& w)
{
    Bytes out = w; // the link echoes every request byte
    if (w.size() < 3)
        return out;
    Requests.push_back(w);
    const uint8_t code = w[2];
    Letters.push_back(char(code));
    const Bytes data(w.begin() + 3, w.end());
    Bytes reply;
    switch (code) {
    case 'd': return out;
    case 'e': reply = Info; break;
    case 'f':
    case 'g':
    case 'h': reply = {Status}; break;
    case 'j': {
        const int address = data[0] | (data[1] << 8);
        const int count = data[2] | (data[3] << 8);
        for (int i = 0; i < count && i < 16; ++i)
            Memory[size_t(address + i) % Memory.size()] = data[size_t(4 + i)];
        reply = data;
        break;
    }
    case 'k': {
        const int address = data[0] | (data[1] << 8);
        const int count = data[2] | (data[3] << 8);
        reply = {data[0], data[1], data[2], data[3]};
        for (int i = 0; i < count; ++i)
            reply.push_back(Memory[size_t(address + i) % Memory.size()]);
        break;
    }
    default: reply = {0}; break;
    }
    const Bytes frame = ReplyFrame(code, reply);
    out.insert(out.end(), frame.begin(), frame.end());
    return out;
}
