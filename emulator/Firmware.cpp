#include "emulator/Firmware.h"

#include <algorithm>

namespace Emu {

namespace {

void U16(QByteArray& b, uint32_t v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

void U32(QByteArray& b, uint32_t v)
{
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}

} // namespace

FirmwareWriter& FirmwareWriter::Raw(uint16_t type, const QByteArray& payload)
{
    U16(Bytes, type);
    U16(Bytes, uint32_t(payload.size()));
    Bytes += payload;
    return *this;
}

FirmwareWriter& FirmwareWriter::Format(uint16_t format)
{
    QByteArray p;
    U16(p, format);
    U16(p, 0);
    return Raw(500, p);
}

FirmwareWriter& FirmwareWriter::End()
{
    return Raw(501, {});
}

FirmwareWriter& FirmwareWriter::Value(uint32_t value)
{
    QByteArray p;
    U32(p, value);
    return Raw(502, p);
}

FirmwareWriter& FirmwareWriter::FlashSetup(std::initializer_list<uint32_t> eight)
{
    QByteArray p;
    int n = 0;
    for (uint32_t v : eight)
        if (n++ < 8)
            U32(p, v);
    for (; n < 8; ++n)
        U32(p, 0);
    return Raw(503, p);
}

FirmwareWriter& FirmwareWriter::Erase()
{
    return Raw(504, {});
}

FirmwareWriter& FirmwareWriter::WriteCounted(uint32_t address, uint32_t count, const QByteArray& bytes)
{
    QByteArray p;
    U32(p, address);
    U32(p, count);
    for (const char c : bytes)
        U32(p, uint8_t(c));
    return Raw(505, p);
}

FirmwareWriter& FirmwareWriter::Write(uint32_t address, const QByteArray& bytes)
{
    return WriteCounted(address, uint32_t(bytes.size()), bytes);
}

FirmwareWriter& FirmwareWriter::Keep(uint32_t address, const QByteArray& lowBytes)
{
    QByteArray p;
    U32(p, address);
    U32(p, uint32_t(lowBytes.size()));
    for (const char c : lowBytes)
        U32(p, uint8_t(c));
    return Raw(506, p);
}

FirmwareWriter& FirmwareWriter::Save(uint32_t address, uint32_t count)
{
    QByteArray p;
    U32(p, address);
    U32(p, count);
    return Raw(507, p);
}

FirmwareWriter& FirmwareWriter::Info()
{
    QByteArray p;
    U32(p, 0);
    U32(p, 0);
    U32(p, 0);
    p += QByteArray("Dravelmont SC\0\0\0", 16);
    return Raw(508, p);
}

QByteArray SampleFirmwareImage(int size)
{
    // No 0xFF bytes, so a block the boot loader never wrote stands out as erased.
    QByteArray image(std::max(size, 0), 0);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 13 + i / 256) % 255);
    return image;
}

QByteArray SampleFirmwareFile(const QByteArray& image)
{
    FirmwareWriter w;
    w.Format().Info().Value(FirmwareSample::BootValue);
    const int keepEnd = int(FirmwareSample::KeepAddress) + FirmwareSample::KeepCount;
    const bool keep = image.size() >= keepEnd;
    if (keep)
        w.Save(FirmwareSample::KeepAddress, FirmwareSample::KeepCount);
    w.FlashSetup({1, 2, 3, 4, 5, 6, 7, uint32_t(image.size())}).Erase();
    if (keep)
        w.Keep(FirmwareSample::KeepAddress, QByteArray(FirmwareSample::KeepCount, char(0xFF)));
    for (int at = 0; at < image.size(); at += 16)
        w.Write(uint32_t(at), image.mid(at, 16));
    w.End();
    return w.Bytes;
}

} // namespace Emu
