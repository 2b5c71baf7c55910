#include "emulator/Protocol.h"

#include <array>
#include <cstdlib>

namespace Emu {

namespace {

std::array<uint8_t, 256> MakeTable()
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint8_t v = uint8_t(i);
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 0x80) ? uint8_t((v << 1) ^ 0x07) : uint8_t(v << 1);
        table[size_t(i)] = v;
    }
    return table;
}

const std::array<uint8_t, 256> CrcTable = MakeTable();

} // namespace

uint8_t Crc8(const uint8_t* bytes, int n, uint8_t crc)
{
    for (int i = 0; i < n; ++i)
        crc = CrcTable[size_t(crc ^ bytes[i])];
    return crc;
}

uint8_t Crc8(const QByteArray& bytes, uint8_t crc)
{
    return Crc8(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()), crc);
}

uint8_t FrameCrc(uint8_t len, uint8_t cmd, const QByteArray& data)
{
    const uint8_t head[3] = {len, CrcStandIn, cmd};
    return Crc8(data, Crc8(head, 3));
}

QByteArray BuildFrame(uint8_t cmd, const QByteArray& data)
{
    const uint8_t len = uint8_t(FrameHeaderSize + data.size());
    QByteArray frame;
    frame.reserve(len);
    frame.append(char(len));
    frame.append(char(FrameCrc(len, cmd, data)));
    frame.append(char(cmd));
    frame.append(data);
    return frame;
}

int32_t BitRateOfDivisor(uint8_t divisor)
{
    // The standard rates the bridge is set to; the UART's own figure is a few per cent off.
    switch (divisor) {
    case 51: return 19200;
    case 25: return 38400;
    case 12: return 76800;
    case 8: return 115200;
    case 3: return 250000;
    case 1: return 500000;
    default: return int32_t(1000000 / (int(divisor) + 1));
    }
}

bool SpeedsMatch(int32_t a, int32_t b)
{
    if (a <= 0 || b <= 0)
        return false;
    return std::llabs(int64_t(a) - b) * 100 <= int64_t(b) * 3;
}

} // namespace Emu
