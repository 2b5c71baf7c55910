#pragma once
// Frames and bytes built by hand from the link's layout, with a bit-by-bit CRC-8 of their own.
#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace WireBytes {

inline uint8_t Crc8Bitwise(const std::vector<uint8_t>& bytes)
{
    uint8_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80) ? uint8_t((crc << 1) ^ 0x07) : uint8_t(crc << 1);
    }
    return crc;
}

// LEN, CRC, CMD, data with the CRC over LEN, 0x14, CMD, data.
inline QByteArray Frame(uint8_t cmd, const std::vector<uint8_t>& data = {})
{
    const uint8_t len = uint8_t(3 + data.size());
    std::vector<uint8_t> covered;
    covered.reserve(3 + data.size());
    covered.push_back(len);
    covered.push_back(0x14);
    covered.push_back(cmd);
    for (uint8_t b : data)
        covered.push_back(b);
    QByteArray f;
    f.append(char(len));
    f.append(char(Crc8Bitwise(covered)));
    f.append(char(cmd));
    for (uint8_t b : data)
        f.append(char(b));
    return f;
}

inline QByteArray Bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(uint8_t(v)));
    return b;
}

inline QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

} // namespace WireBytes
