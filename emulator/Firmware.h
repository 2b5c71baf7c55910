#pragma once
// Firmware files (".dfw") for the emulated boot loader: a writer of records by type, and the
// sample update the emulator ships, which programs an image into the flash while keeping a few
// calibration bytes that the device already holds.
#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace Emu {

// Appends records in the file's big-endian layout, one call per record type.
class FirmwareWriter {
public:
    FirmwareWriter& Format(uint16_t format = 1);                     // 500
    FirmwareWriter& End();                                           // 501
    FirmwareWriter& Value(uint32_t value);                           // 502: 'f'
    FirmwareWriter& FlashSetup(std::initializer_list<uint32_t> eight); // 503: 'g'
    FirmwareWriter& Erase();                                         // 504: 'h'
    // 505: 'j' of the low bytes of values at address; count is the field (may differ from values).
    FirmwareWriter& Write(uint32_t address, const QByteArray& bytes);
    FirmwareWriter& WriteCounted(uint32_t address, uint32_t count, const QByteArray& bytes);
    // 506: a value 0xFF keeps the device's byte at address + i.
    FirmwareWriter& Keep(uint32_t address, const QByteArray& lowBytes);
    FirmwareWriter& Save(uint32_t address, uint32_t count);          // 507: 'k'
    FirmwareWriter& Info();                                          // 508: 'e', magic 0xB001
    FirmwareWriter& Raw(uint16_t type, const QByteArray& payload);   // any record, as given

    QByteArray Bytes;
};

// The sample update: 500, 508, 502, 507, 503, 504, 506, 505 per 16 bytes of image, 501.
// The bytes at KeepAddress .. KeepAddress + KeepCount - 1 (inside the image) are read from the
// device before the erase and written back in place of the image's.
struct FirmwareSample {
    static constexpr int DefaultSize = 16384;
    static constexpr uint32_t KeepAddress = 0x0100;
    static constexpr int KeepCount = 4;
    static constexpr uint32_t BootValue = 0x1234;
};
QByteArray SampleFirmwareImage(int size = FirmwareSample::DefaultSize);
QByteArray SampleFirmwareFile(const QByteArray& image);

} // namespace Emu
