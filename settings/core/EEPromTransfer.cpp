#include "settings/core/EEPromTransfer.h"

#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"

#include <algorithm>
#include <cstring>

namespace {

void PutU16(uint8_t* p, int v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t((v >> 8) & 0xFF);
}

int GetU16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

} // namespace

bool ReadEEPromImage(TUSBDevices& devices, int slot, TEEPromImage& image, int* blocks)
{
    int read = 0;
    bool ok = true;
    for (int offset = 0; offset < EEPromImageSize && ok; offset += EEPromBlockSize) {
        const int length = std::min(EEPromBlockSize, EEPromImageSize - offset);
        uint8_t buffer[MemoryReadReplySize] = {};
        PutU16(buffer, offset);
        PutU16(buffer + 2, length);
        ok = devices.RunCommand(slot, 'k', buffer, buffer);
        if (!ok)
            break;
        // The controller repeats address and count; they place the bytes, kept inside the image.
        const int at = GetU16(buffer);
        const int count = std::min({GetU16(buffer + 2), EEPromBlockSize, EEPromImageSize - std::min(at, EEPromImageSize)});
        if (count > 0)
            std::memcpy(image.Bytes() + at, buffer + 4, size_t(count));
        ++read;
    }
    if (blocks)
        *blocks = read;
    return ok;
}

bool WriteEEPromImage(TUSBDevices& devices, int slot, const TEEPromImage& image, int* blocks)
{
    int written = 0;
    bool ok = true;
    for (int offset = 0; offset < EEPromImageSize && ok; offset += EEPromBlockSize) {
        const int length = std::min(EEPromBlockSize, EEPromImageSize - offset);
        // The data area past a short block's bytes is sent as zeros.
        uint8_t buffer[MemoryWriteSize] = {};
        PutU16(buffer, offset);
        PutU16(buffer + 2, length);
        std::memcpy(buffer + 4, image.Bytes() + offset, size_t(length));
        ok = devices.RunCommand(slot, 'j', buffer, buffer);
        if (ok)
            ++written;
    }
    if (blocks)
        *blocks = written;
    return ok;
}

TSettingsWriteResult WriteSettingsToDevice(TUSBDevices& devices, int slot, TEEPromImage& image,
    const TSettingsControls& controls)
{
    uint8_t info[DeviceInfoSize] = {};
    if (!devices.RunCommand(slot, 'e', info, nullptr))
        return TSettingsWriteResult::NoDeviceInfo;
    TSettingsWriteResult result = TSettingsWriteResult::InvalidImage;
    if (ControlsToImage(controls, image))
        result = WriteEEPromImage(devices, slot, image) ? TSettingsWriteResult::Written : TSettingsWriteResult::BlockFailed;
    devices.RunCommand(slot, 'd', nullptr, nullptr);
    return result;
}
