#pragma once
// The controller's side of the command link: frame layout and CRC-8, written here on its own so
// that the emulator checks the host's code instead of sharing its mistakes.
#include <QByteArray>
#include <cstdint>

namespace Emu {

constexpr uint8_t CrcStandIn = 0x14;   // takes the CRC byte's place in the sum
constexpr uint8_t ReplyBit = 0x80;
constexpr int FrameHeaderSize = 3;     // LEN, CRC, CMD
constexpr int MaxFrameSize = 127;      // LEN bit 7 is never set
constexpr uint8_t FirstCode = 'd';
constexpr uint8_t LastCode = 'o';

constexpr int EepromSize = 395;
constexpr int DeviceInfoSize = 32;
constexpr int FlashSize = 65536;       // what a 16-bit address reaches
constexpr int MaxMemoryCount = 16;     // bytes per 'j' or 'k'

// Addresses of the logger's memory values in the EEPROM image.
constexpr int ZeroOffsetAddress = 0x19;
constexpr int BlockCountAddress = 0x1F;
constexpr int ScaleDivisorAddress = 0x21;

// Polynomial 0x07, start 0, MSB first, no reflection, no final XOR.
uint8_t Crc8(const uint8_t* bytes, int n, uint8_t crc = 0);
uint8_t Crc8(const QByteArray& bytes, uint8_t crc = 0);
// CRC of a frame as it stands: LEN, the stand-in, CMD and the data.
uint8_t FrameCrc(uint8_t len, uint8_t cmd, const QByteArray& data);
// A complete frame with LEN and CRC filled in; cmd is taken as given (set bit 7 for a reply).
QByteArray BuildFrame(uint8_t cmd, const QByteArray& data);

// Divisor byte of command 'o' -> bit/s the controller then speaks (a 16 MHz UART).
int32_t BitRateOfDivisor(uint8_t divisor);
// Two line speeds a UART can still read each other at.
bool SpeedsMatch(int32_t a, int32_t b);

inline void PutU16(QByteArray& bytes, int at, uint16_t v)
{
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char(v >> 8);
}
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

} // namespace Emu
