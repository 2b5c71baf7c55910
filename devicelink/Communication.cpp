#include "devicelink/Communication.h"

#include "devicelink/Usbsupport.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t CrcPlaceholder = 0x14;
constexpr uint8_t ReplyBit = 0x80;

struct CrcTableHolder {
    uint8_t Table[256];
    CrcTableHolder()
    {
        for (int i = 0; i < 256; ++i) {
            auto c = uint8_t(i);
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 0x80) ? uint8_t((c << 1) ^ 0x07) : uint8_t(c << 1);
            Table[i] = c;
        }
    }
};

const CrcTableHolder& SharedCrcTable()
{
    static const CrcTableHolder holder;
    return holder;
}

uint8_t CrcStep(const uint8_t* table, uint8_t crc, uint8_t byte)
{
    return table[crc ^ byte];
}

// What each letter sends and what its reply must bring.
struct CommandShape {
    int RequestSize;  // bytes taken from the caller's request block
    int MinReply;     // a shorter reply fails the exchange (-1: no reply is read)
    int ReplySize;    // the caller's fixed reply block
};

CommandShape ShapeOf(char letter)
{
    switch (letter) {
    case 'd': return {0, -1, 0};
    case 'e': return {0, DeviceInfoSize, DeviceInfoSize};
    case 'f': return {ValueRequestSize, StatusReplySize, StatusReplySize};
    case 'g': return {FlashRequestSize, StatusReplySize, StatusReplySize};
    case 'h': return {0, StatusReplySize, StatusReplySize};
    case 'i': return {0, 0, MaxFrameData};
    case 'j': return {MemoryWriteSize, 0, MemoryWriteSize};
    case 'k': return {MemoryReadRequestSize, 4, MemoryReadReplySize}; // plus the count asked
    case 'l': return {BlockRequestSize, StatusReplySize, StatusReplySize};
    case 'm': return {0, ChunkReplySize, ChunkReplySize};
    case 'n': return {0, StatusReplySize, StatusReplySize};
    case 'o': return {SpeedRequestSize, 0, StatusReplySize};
    default: return {0, 0, 0};
    }
}

} // namespace

uint8_t SpeedDivisorOf(int speedCode)
{
    if (speedCode < 0 || speedCode >= SpeedDivisorCount)
        return 25;
    return SpeedDivisorTable[speedCode];
}

uint8_t Crc8(const uint8_t* bytes, int n, uint8_t crc)
{
    const uint8_t* table = SharedCrcTable().Table;
    for (int i = 0; i < n; ++i)
        crc = CrcStep(table, crc, bytes[i]);
    return crc;
}

// ---- TPackage

TPackage::TPackage(TUSBDevices* devices, int slot)
    : DeviceList(devices)
    , SlotIndex(slot)
{
    std::memcpy(CrcTable, SharedCrcTable().Table, sizeof CrcTable);
}

TPackage::~TPackage() = default;

bool TPackage::IsValidCode(uint8_t code)
{
    return code == 0 || (code >= 100 && code <= 111);
}

bool TPackage::Set(uint8_t code, const uint8_t* data, int n)
{
    Clear();
    if (!IsValidCode(code) || n < 0 || n > MaxFrameData || (n > 0 && !data))
        return false;
    FrameCmd = code;
    ExpectedCode = code;
    DataBytes.assign(data, data + n);
    return true;
}

void TPackage::Clear()
{
    FrameLen = 3;
    FrameCrc = 0;
    FrameCmd = 0;
    DataBytes.clear();
}

uint8_t TPackage::Crc() const
{
    uint8_t crc = 0;
    crc = CrcStep(CrcTable, crc, FrameLen);
    crc = CrcStep(CrcTable, crc, CrcPlaceholder);
    crc = CrcStep(CrcTable, crc, FrameCmd);
    for (uint8_t b : DataBytes)
        crc = CrcStep(CrcTable, crc, b);
    return crc;
}

bool TPackage::Pack(int mode)
{
    if (mode == 0) {
        FrameLen = uint8_t((DataBytes.size() + 3) & 0x7F);
        FrameCmd = uint8_t(FrameCmd & 0x7F);
        FrameCrc = Crc();
        FlatData = DataBytes;
        return true;
    }
    if (mode == 1) {
        if ((FrameLen & ReplyBit) != 0 || (FrameCmd & ReplyBit) == 0)
            return false;
        FrameLen = uint8_t(FrameLen & 0x7F);
        FrameCmd = uint8_t(FrameCmd & 0x7F);
        const size_t n = std::min<size_t>(FrameLen > 3 ? FrameLen - 3u : 0u, FlatData.size());
        DataBytes.assign(FlatData.begin(), FlatData.begin() + qsizetype(n));
        return true;
    }
    return false;
}

bool TPackage::Send(bool checkEcho)
{
    if (!DeviceList || !Pack(0))
        return false;
    std::vector<uint8_t> frame;
    frame.reserve(FrameLen);
    frame.push_back(FrameLen);
    frame.push_back(FrameCrc);
    frame.push_back(FrameCmd);
    frame.insert(frame.end(), FlatData.begin(), FlatData.end());
    if (DeviceList->Write(SlotIndex, frame.data(), int(frame.size())) != int(frame.size()))
        return false;
    return !checkEcho || VerifyEcho();
}

bool TPackage::VerifyEcho()
{
    if (!DeviceList)
        return false;
    uint8_t head[3] = {};
    if (DeviceList->Read(SlotIndex, head, 3) != 3)
        return false;
    std::vector<uint8_t> data(DataBytes.size());
    if (!data.empty() && DeviceList->Read(SlotIndex, data.data(), int(data.size())) != int(data.size()))
        return false;
    return head[0] == FrameLen && head[1] == FrameCrc && head[2] == FrameCmd && data == DataBytes;
}

bool TPackage::Receive()
{
    FlatData.clear();
    if (!DeviceList)
        return false;
    if (DeviceList->Read(SlotIndex, &FrameLen, 1) != 1)
        return false;
    if (FrameLen > 1 && DeviceList->Read(SlotIndex, &FrameCrc, 1) != 1)
        return false;
    if (FrameLen > 2 && DeviceList->Read(SlotIndex, &FrameCmd, 1) != 1)
        return false;
    if (FrameLen > 3) {
        FlatData.resize(FrameLen - 3u);
        if (DeviceList->Read(SlotIndex, FlatData.data(), int(FlatData.size())) != int(FlatData.size()))
            return false;
    }
    return Pack(1) && CheckCrc(1);
}

bool TPackage::CheckCrc(int mode) const
{
    if (FrameCmd != ExpectedCode)
        return false;
    uint8_t crc = 0;
    crc = CrcStep(CrcTable, crc, FrameLen);
    crc = CrcStep(CrcTable, crc, CrcPlaceholder);
    crc = CrcStep(CrcTable, crc, mode == 1 ? uint8_t(FrameCmd | ReplyBit) : FrameCmd);
    for (uint8_t b : DataBytes)
        crc = CrcStep(CrcTable, crc, b);
    return crc == FrameCrc;
}

int TPackage::GetData(uint8_t* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    const int n = std::min(size, DataCount());
    std::copy_n(DataBytes.begin(), n, buffer);
    return n;
}

// ---- TDeviceCommand

TDeviceCommand::TDeviceCommand(TUSBDevices* devices, int slot)
    : Package(std::make_unique<TPackage>(devices, slot))
{
}

TDeviceCommand::~TDeviceCommand() = default;

bool TDeviceCommand::IsValidLetter(char letter)
{
    return letter == 0 || (letter >= 'd' && letter <= 'o');
}

void TDeviceCommand::Reset()
{
    Package->Clear();
}

bool TDeviceCommand::Execute(char letter, uint8_t* reply, const uint8_t* request)
{
    Reset();
    if (!IsValidLetter(letter))
        return false;
    if (letter == 0)
        return true;

    const CommandShape shape = ShapeOf(letter);
    if (shape.RequestSize > 0 && !request)
        return false;
    uint8_t frameData[MaxFrameData] = {};
    int n = shape.RequestSize;
    if (letter == 'o') {
        frameData[0] = 1;
        frameData[1] = SpeedDivisorOf(request[0]);
        n = 2;
    } else if (letter == 'g') {
        // The last byte has no meaning to the boot loader; send a defined value.
        std::copy_n(request, FlashRequestSize - 1, frameData);
        frameData[FlashRequestSize - 1] = 0;
    } else {
        std::copy_n(request, n, frameData);
    }
    int minReply = shape.MinReply;
    if (letter == 'k')
        minReply += frameData[2] | (frameData[3] << 8);

    const auto code = uint8_t(letter);
    auto exchange = [&]() -> bool {
        if (!Package->Set(code, frameData, n) || !Package->Send(true))
            return false;
        if (shape.MinReply < 0)
            return true;
        Package->Set(code, nullptr, 0);
        if (!Package->Receive())
            return false;
        const std::vector<uint8_t>& data = Package->DataBytes;
        if (Package->DataCount() < minReply)
            return false;
        if (letter == 'k' && !std::equal(data.begin(), data.begin() + 4, frameData))
            return false;
        if (reply) {
            Package->GetData(reply, shape.ReplySize);
            if (letter == 'e')
                reply[DeviceInfoSize - 1] = 0;
        }
        return true;
    };

    int attempts = 1;
    if (letter == 'e')
        attempts = InfoAttempts;
    else if (letter == 'm' && Package->DeviceList)
        attempts = std::max(1, Package->DeviceList->ChunkAttempts);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // A late reply of the failed attempt must not be taken for this one's echo.
        if (attempt > 0 && Package->DeviceList)
            Package->DeviceList->Flush(Package->SlotIndex);
        if (exchange())
            return true;
    }
    return false;
}
