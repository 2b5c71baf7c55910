#pragma once
// Link frames built by hand from the documented layout, with a bit-by-bit CRC-8 (0x07) of our own
// rather than the table the link uses. Header-only so that fuzzers which take the fake bridge's
// source alone still link.
#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Frames {

inline uint8_t Crc8(const std::vector<uint8_t>& bytes)
{
    uint8_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x07) : uint8_t(crc << 1);
    }
    return crc;
}

// LEN, CRC, CMD, data; the CRC covers LEN, 0x14 in the CRC's place, CMD and data.
inline std::vector<uint8_t> Build(uint8_t cmd, const std::vector<uint8_t>& data = {})
{
    std::vector<uint8_t> frame;
    frame.reserve(data.size() + 3);
    frame.push_back(uint8_t(data.size() + 3));
    frame.push_back(0x14);
    frame.push_back(cmd);
    frame.insert(frame.end(), data.begin(), data.end());
    frame[1] = Crc8(frame);
    return frame;
}

inline QByteArray ToQByteArray(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Build as the bytes a serial port hands over.
inline QByteArray Wire(uint8_t cmd, const std::vector<uint8_t>& data = {})
{
    return ToQByteArray(Build(cmd, data));
}

inline QByteArray Bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(uint8_t(v)));
    return b;
}

inline QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

} // namespace Frames
