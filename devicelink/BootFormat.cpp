#include "devicelink/Communication.h"

#include "devicelink/BootFormat.h"
#include "devicelink/Usbsupport.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {

constexpr int InfoTextSize = 16;

// Address and count fields of 505..507 records: only their low 16 bits count.
uint32_t Low16(uint32_t v)
{
    return v & 0xFFFF;
}

// Values that a 505/506 record really carries, as far as its payload holds them.
int ValuesHeld(const TBootRecord& r)
{
    const int bytes = int(r.Payload.size()) - 8;
    return bytes > 0 ? bytes / 4 : 0;
}

// A 505 or 507 count must fit one 'j'/'k' block; a 505 or 506 count must fit its payload.
// A 506 sends no command, so its count is limited by its payload alone.
bool CountFits(uint16_t type, uint32_t count, int valuesHeld)
{
    if (type != RecKeep && count > uint32_t(MemoryBlockMax))
        return false;
    return type == RecSave || count <= uint32_t(valuesHeld);
}

} // namespace

uint16_t TBootRecord::Word(int i) const
{
    uint16_t v = 0;
    if (i >= 0 && size_t(i) * 2 + 2 <= Payload.size())
        std::memcpy(&v, Payload.data() + size_t(i) * 2, 2);
    return v;
}

uint32_t TBootRecord::Long(int i) const
{
    uint32_t v = 0;
    if (i >= 0 && size_t(i) * 4 + 4 <= Payload.size())
        std::memcpy(&v, Payload.data() + size_t(i) * 4, 4);
    return v;
}

void TBootRecord::SetWord(int i, uint16_t v)
{
    if (i >= 0 && size_t(i) * 2 + 2 <= Payload.size())
        std::memcpy(Payload.data() + size_t(i) * 2, &v, 2);
}

void TBootRecord::SetLong(int i, uint32_t v)
{
    if (i >= 0 && size_t(i) * 4 + 4 <= Payload.size())
        std::memcpy(Payload.data() + size_t(i) * 4, &v, 4);
}

TBootFormat::TBootFormat() = default;

TBootFormat::~TBootFormat() = default;

std::unique_ptr<TBootRecord> TBootFormat::NewRecord(int type, int length, const uint8_t* data)
{
    auto record = std::make_unique<TBootRecord>();
    record->Type = uint16_t(type);
    record->Length = uint16_t(std::clamp(length, 0, 0xFFFF));
    if (length > 0) {
        record->Payload.assign(size_t(record->Length), 0);
        if (data)
            std::memcpy(record->Payload.data(), data, record->Payload.size());
    }
    return record;
}

bool TBootFormat::CheckRecord(const TBootRecord& record)
{
    const int len = record.Length;
    bool lengthOk = false;
    switch (record.Type) {
    case RecNone:
    case RecEnd:
    case RecErase: lengthOk = len == 0; break;
    case RecFormat:
    case RecValue: lengthOk = len == 4; break;
    case RecFlash: lengthOk = len == 32; break;
    case RecWrite:
    case RecKeep: lengthOk = len >= 8 && (len - 8) % 4 == 0; break;
    case RecSave: lengthOk = len == 8; break;
    case RecInfo: lengthOk = len == 28; break;
    default: return false;
    }
    if (!lengthOk)
        return false;
    // Once the payload is there, its count must fit the record (and one 'j'/'k' block).
    if ((record.Type == RecWrite || record.Type == RecKeep || record.Type == RecSave)
        && record.Payload.size() == size_t(len))
        return CountFits(record.Type, Low16(record.Long(1)), ValuesHeld(record));
    return true;
}

bool TBootFormat::ReadWord(QIODevice& stream, uint16_t& out)
{
    uint8_t b[2];
    if (stream.read(reinterpret_cast<char*>(b), 2) != 2)
        return false;
    out = uint16_t((b[0] << 8) | b[1]);
    return true;
}

bool TBootFormat::ReadLong(QIODevice& stream, uint32_t& out)
{
    uint8_t b[4];
    if (stream.read(reinterpret_cast<char*>(b), 4) != 4)
        return false;
    out = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    return true;
}

bool TBootFormat::ReadPayload(QIODevice& stream, TBootRecord& record)
{
    record.Payload.assign(record.Length, 0);
    auto longs = [&](int first, int n) {
        for (int i = first; i < first + n; ++i) {
            uint32_t v = 0;
            if (!ReadLong(stream, v))
                return false;
            record.SetLong(i, v);
        }
        return true;
    };
    switch (record.Type) {
    case RecFormat:
        for (int i = 0; i < 2; ++i) {
            uint16_t v = 0;
            if (!ReadWord(stream, v))
                return false;
            record.SetWord(i, v);
        }
        return true;
    case RecValue: return longs(0, 1);
    case RecFlash: return longs(0, 8);
    case RecSave: return longs(0, 2) && CountFits(record.Type, Low16(record.Long(1)), 0);
    case RecWrite:
    case RecKeep: {
        if (!longs(0, 2))
            return false;
        const int held = ValuesHeld(record);
        if (!CountFits(record.Type, Low16(record.Long(1)), held))
            return false;
        // The whole payload is read, so the next record starts where the length says.
        return longs(2, held);
    }
    case RecInfo: {
        if (!longs(0, 3))
            return false;
        char* text = reinterpret_cast<char*>(record.Payload.data() + 12);
        if (stream.read(text, InfoTextSize) != InfoTextSize)
            return false;
        text[InfoTextSize - 1] = '\0';
        return true;
    }
    default: return true;
    }
}

bool TBootFormat::LoadFromStream(QIODevice& stream)
{
    while (!stream.atEnd()) {
        Records.push_back(std::make_unique<TBootRecord>());
        TBootRecord& record = *Records.back();
        if (!ReadWord(stream, record.Type) || !ReadWord(stream, record.Length))
            return false;
        if (!CheckRecord(record) || !ReadPayload(stream, record))
            return false;
    }
    return true;
}

bool TBootFormat::LoadFromFile(const QString& fileName)
{
    if (!QFile::exists(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() < 2)
        return false;
    return LoadFromStream(file);
}

bool TBootFormat::Program(TUSBDevices* devices, int slot)
{
    const bool usable = devices && devices->IsOpen(slot);
    bool confirmed = false;
    // Kept positions and the device bytes a 507 read. Positions of the first map that no 506
    // set are not kept; positions a later 506 adds by growing the map start as kept. A kept
    // byte that no 507 read is written from the file.
    std::vector<uint8_t> keep;
    bool keepMade = false;
    std::vector<int16_t> saved; // -1: never read

    auto statusCommand = [&](char letter, const uint8_t* request) {
        uint8_t status = 0xFF;
        return devices->RunCommand(slot, letter, &status, request) && status == 0;
    };

    const int count = Count();
    bool ok = true;
    int index = 0;
    while (index < count && ok) {
        if (OnFlashProgress)
            OnFlashProgress(index, count);
        const TBootRecord& r = Item(index);
        int next = index + 1;
        switch (r.Type) {
        case RecFormat:
            ok = index == 0 && r.Word(0) == 1;
            break;
        case RecEnd:
            ok = index == count - 1;
            if (usable && !devices->RunCommand(slot, 'd', nullptr, nullptr))
                ok = false;
            break;
        case RecValue:
            if (usable) {
                const auto v = uint16_t(r.Long(0));
                const uint8_t request[ValueRequestSize] = {uint8_t(v), uint8_t(v >> 8)};
                ok = statusCommand('f', request);
            }
            break;
        case RecFlash:
            if (usable && confirmed) {
                uint8_t request[FlashRequestSize] = {};
                for (int i = 0; i < 8; ++i) {
                    const auto v = uint16_t(r.Long(i));
                    request[2 * i] = uint8_t(v);
                    request[2 * i + 1] = uint8_t(v >> 8);
                }
                ok = statusCommand('g', request);
            }
            break;
        case RecErase:
            if (usable && confirmed)
                ok = statusCommand('h', nullptr);
            break;
        case RecWrite:
            if (usable && confirmed) {
                const uint32_t address = Low16(r.Long(0));
                const uint32_t n = std::min({Low16(r.Long(1)), uint32_t(MemoryBlockMax),
                                             uint32_t(ValuesHeld(r))});
                uint8_t block[MemoryWriteSize] = {};
                block[0] = uint8_t(address);
                block[1] = uint8_t(address >> 8);
                block[2] = uint8_t(n);
                block[3] = uint8_t(n >> 8);
                for (uint32_t i = 0; i < n; ++i) {
                    const size_t p = address + i;
                    const bool kept = p < keep.size() && keep[p] && p < saved.size() && saved[p] >= 0;
                    block[4 + i] = kept ? uint8_t(saved[p]) : uint8_t(r.Long(int(2 + i)));
                }
                ok = devices->RunCommand(slot, 'j', block, block);
            }
            break;
        case RecKeep:
            if (confirmed) {
                const uint32_t address = Low16(r.Long(0));
                const uint32_t n = std::min(Low16(r.Long(1)), uint32_t(ValuesHeld(r)));
                keep.resize(std::max<size_t>(keep.size(), address + n), keepMade ? 1 : 0);
                keepMade = true;
                for (uint32_t i = 0; i < n; ++i)
                    keep[address + i] = (r.Long(int(2 + i)) & 0xFF) == 0xFF ? 1 : 0;
            }
            break;
        case RecSave:
            if (usable && confirmed) {
                const uint32_t address = Low16(r.Long(0));
                const uint32_t n = std::min(Low16(r.Long(1)), uint32_t(MemoryBlockMax));
                saved.resize(std::max<size_t>(saved.size(), address + n), -1);
                const uint8_t request[MemoryReadRequestSize] = {
                    uint8_t(address), uint8_t(address >> 8), uint8_t(n), uint8_t(n >> 8)};
                uint8_t reply[MemoryReadReplySize] = {};
                ok = devices->RunCommand(slot, 'k', reply, request);
                if (ok)
                    for (uint32_t i = 0; i < n; ++i)
                        saved[address + i] = reply[4 + i];
            }
            break;
        case RecInfo:
            if (usable && !confirmed) {
                TDeviceInfo info {};
                ok = devices->RunCommand(slot, 'e', reinterpret_cast<uint8_t*>(&info), nullptr)
                    && info.BootMagic == BootLoaderMagic;
                if (ok) {
                    confirmed = true;
                    if (index != 1)
                        next = 1;
                }
            }
            break;
        default:
            break;
        }
        index = next;
    }
    return ok;
}
