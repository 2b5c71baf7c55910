#include "settings/core/FirmwareCheck.h"

#include "devicelink/BootFormat.h"
#include "devicelink/Communication.h"

namespace {

constexpr uint32_t BlockMax = MemoryBlockMax;

int ValuesHeld(const TBootRecord& r)
{
    const int bytes = int(r.Payload.size()) - 8;
    return bytes > 0 ? bytes / 4 : 0;
}

bool CountFits(const TBootRecord& r)
{
    const uint32_t count = r.Long(1) & 0xFFFF;
    switch (r.Type) {
    case RecWrite: return count <= BlockMax && count <= uint32_t(ValuesHeld(r));
    case RecKeep: return count <= uint32_t(ValuesHeld(r));
    case RecSave: return count <= BlockMax;
    default: return true;
    }
}

} // namespace

TFirmwareFault CheckFirmware(const TBootFormat& firmware, int* record)
{
    auto fail = [record](TFirmwareFault fault, int at) {
        if (record)
            *record = at;
        return fault;
    };
    const int n = firmware.Count();
    if (n == 0 || firmware.Item(0).Type != RecFormat)
        return fail(TFirmwareFault::NoFormatFirst, 0);
    if (firmware.Item(0).Word(0) != 1)
        return fail(TFirmwareFault::WrongFormat, 0);
    bool info = false;
    for (int i = 1; i < n; ++i) {
        const TBootRecord& r = firmware.Item(i);
        if (r.Type == RecFormat)
            return fail(TFirmwareFault::FormatRepeated, i);
        if (r.Type == RecEnd && i != n - 1)
            return fail(TFirmwareFault::EndNotLast, i);
        if (!CountFits(r))
            return fail(TFirmwareFault::CountTooLarge, i);
        info = info || r.Type == RecInfo;
    }
    if (firmware.Item(n - 1).Type != RecEnd)
        return fail(TFirmwareFault::NoEnd, n - 1);
    if (!info)
        return fail(TFirmwareFault::NoInfo, -1);
    return fail(TFirmwareFault::None, -1);
}

TFirmwareFault CheckFirmwareFile(const QString& path, TBootFormat& firmware, int* record)
{
    firmware.Clear();
    if (!firmware.LoadFromFile(path)) {
        if (record)
            *record = -1; // which record broke is the loader's business
        return TFirmwareFault::NotLoaded;
    }
    return CheckFirmware(firmware, record);
}

QString FirmwareFaultText(TFirmwareFault fault)
{
    switch (fault) {
    case TFirmwareFault::None: return QStringLiteral("valid");
    case TFirmwareFault::NotLoaded: return QStringLiteral("the file does not load as firmware records");
    case TFirmwareFault::NoFormatFirst: return QStringLiteral("the first record is not the format record 500");
    case TFirmwareFault::WrongFormat: return QStringLiteral("the format record names a format other than 1");
    case TFirmwareFault::FormatRepeated: return QStringLiteral("a second format record 500");
    case TFirmwareFault::NoEnd: return QStringLiteral("the end record 501 is missing");
    case TFirmwareFault::EndNotLast: return QStringLiteral("an end record 501 before the last record");
    case TFirmwareFault::NoInfo: return QStringLiteral("no boot-loader check 508");
    case TFirmwareFault::CountTooLarge: return QStringLiteral("a count beyond its values or one 16-byte block");
    }
    return {};
}
