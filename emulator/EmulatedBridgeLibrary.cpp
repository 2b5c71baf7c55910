#include "emulator/EmulatedBridgeLibrary.h"

#include <algorithm>
#include <cstring>

namespace Emu {

namespace {

constexpr uint16_t EightNoneOne = 8 * 256;

int64_t ByteTimeUs(int32_t bitRate)
{
    return bitRate > 0 ? (10LL * 1000000 + bitRate / 2) / bitRate : 0;
}

} // namespace

uint8_t Garble(uint8_t byte)
{
    return uint8_t(((byte << 3) | (byte >> 5)) ^ 0xA5) == byte ? uint8_t(byte ^ 0xFF)
                                                              : uint8_t(((byte << 3) | (byte >> 5)) ^ 0xA5);
}

struct EmulatedBridgeLibrary::Slot {
    QString Description;
    ControllerModel Model;
    bool Plugged = true;
    bool Open = false;
    int32_t Handle = -1;
    int32_t HostRate = 9600;
    uint16_t LineWord = EightNoneOne;
    // Bytes on their way to the host, each with its arrival time.
    std::deque<OutByte> ToHost;
    int64_t HostLineFreeUs = 0;       // the host's transmitter is busy until then
    int64_t ControllerLineFreeUs = 0; // and the controller's

    bool SpeedsAgree() const { return LineWord == EightNoneOne && SpeedsMatch(HostRate, Model.BitRate()); }
};

EmulatedBridgeLibrary::EmulatedBridgeLibrary(int devices)
{
    for (int i = 0; i < devices; ++i)
        AddDevice();
}

EmulatedBridgeLibrary::~EmulatedBridgeLibrary() = default;

int EmulatedBridgeLibrary::AddDevice(const QString& description)
{
    std::lock_guard lock(FMutex);
    auto slot = std::make_unique<Slot>();
    const int index = int(FSlots.size());
    slot->Description = description.isEmpty() ? QStringLiteral("Emulated controller %1").arg(index + 1) : description;
    FSlots.push_back(std::move(slot));
    return index;
}

int EmulatedBridgeLibrary::SlotCount() const
{
    std::lock_guard lock(FMutex);
    return int(FSlots.size());
}

ControllerModel& EmulatedBridgeLibrary::Device(int slot)
{
    std::lock_guard lock(FMutex);
    return FSlots.at(size_t(slot))->Model;
}

void EmulatedBridgeLibrary::Unplug(int slot)
{
    std::lock_guard lock(FMutex);
    Slot& s = *FSlots.at(size_t(slot));
    s.Plugged = false;
    s.Open = false;
    s.ToHost.clear();
}

void EmulatedBridgeLibrary::Replug(int slot)
{
    std::lock_guard lock(FMutex);
    Slot& s = *FSlots.at(size_t(slot));
    s.Plugged = true;
    s.Open = false;
    s.ToHost.clear();
    s.Model.Reset();
}

bool EmulatedBridgeLibrary::IsPlugged(int slot) const
{
    std::lock_guard lock(FMutex);
    return FSlots.at(size_t(slot))->Plugged;
}

bool EmulatedBridgeLibrary::IsOpen(int slot) const
{
    std::lock_guard lock(FMutex);
    return FSlots.at(size_t(slot))->Open;
}

int32_t EmulatedBridgeLibrary::HostBitRate(int slot) const
{
    std::lock_guard lock(FMutex);
    return FSlots.at(size_t(slot))->HostRate;
}

uint16_t EmulatedBridgeLibrary::HostLineWord(int slot) const
{
    std::lock_guard lock(FMutex);
    return FSlots.at(size_t(slot))->LineWord;
}

EmulatedBridgeLibrary::Slot* EmulatedBridgeLibrary::SlotOfHandle(int32_t handle)
{
    for (auto& s : FSlots)
        if (s->Open && s->Plugged && s->Handle == handle)
            return s.get();
    return nullptr;
}

bool EmulatedBridgeLibrary::IsAttached(int32_t handle)
{
    std::lock_guard lock(FMutex);
    Slot* s = SlotOfHandle(handle);
    if (s)
        CheckUnplug(*s);
    return s && s->Plugged;
}

EmulatedBridgeLibrary::Slot* EmulatedBridgeLibrary::SlotOfDevice(int device)
{
    // Devices are numbered over the plugged slots, as a bus enumerates them.
    int n = 0;
    for (auto& s : FSlots)
        if (s->Plugged && n++ == device)
            return s.get();
    return nullptr;
}

void EmulatedBridgeLibrary::CheckUnplug(Slot& slot)
{
    if (slot.Model.Unplugged()) {
        slot.Plugged = false;
        slot.Open = false;
        slot.ToHost.clear();
    }
}

int EmulatedBridgeLibrary::GetNumDevices(int32_t* count)
{
    std::lock_guard lock(FMutex);
    if (!count)
        return InvalidParameter;
    *count = int32_t(std::count_if(FSlots.begin(), FSlots.end(), [](const auto& s) { return s->Plugged; }));
    return 0;
}

int EmulatedBridgeLibrary::GetProductString(int device, char* buffer, int bufferSize, int)
{
    std::lock_guard lock(FMutex);
    Slot* s = SlotOfDevice(device);
    if (!s || !buffer || bufferSize <= 0)
        return DeviceNotFound;
    const QByteArray text = s->Description.toLatin1();
    const int n = std::min(int(text.size()), bufferSize - 1);
    std::memcpy(buffer, text.constData(), size_t(n));
    buffer[n] = 0;
    return 0;
}

int EmulatedBridgeLibrary::Open(int device, int32_t* handle)
{
    std::lock_guard lock(FMutex);
    Slot* s = SlotOfDevice(device);
    if (!s || !handle)
        return DeviceNotFound;
    if (s->Open)
        return DeviceNotFound; // the vendor library lets one handle own a device
    s->Open = true;
    s->Handle = FNextHandle++;
    s->ToHost.clear();
    s->HostLineFreeUs = s->ControllerLineFreeUs = FClock.NowUs();
    *handle = s->Handle;
    return 0;
}

int EmulatedBridgeLibrary::Close(int32_t handle)
{
    std::lock_guard lock(FMutex);
    Slot* s = SlotOfHandle(handle);
    if (!s)
        return InvalidHandle;
    s->Open = false;
    s->ToHost.clear();
    return 0;
}

int EmulatedBridgeLibrary::Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten)
{
    std::lock_guard lock(FMutex);
    ++WriteCalls;
    if (bytesWritten)
        *bytesWritten = 0;
    Slot* s = SlotOfHandle(handle);
    if (!s)
        return InvalidHandle;
    if (!buffer || n < 0 || !bytesWritten)
        return InvalidParameter;
    const int64_t hostByte = Pacing ? ByteTimeUs(s->HostRate) : 0;
    std::vector<OutByte> out;
    for (int i = 0; i < n; ++i) {
        // The host's bytes leave one after another; the controller reads each on arrival.
        s->HostLineFreeUs = std::max(s->HostLineFreeUs, FClock.NowUs()) + hostByte;
        const bool agree = s->SpeedsAgree();
        const int32_t rateBefore = s->Model.BitRate();
        out.clear();
        s->Model.Receive(agree ? buffer[i] : Garble(buffer[i]), s->HostLineFreeUs, out);
        const int64_t ctrlByte = Pacing ? ByteTimeUs(rateBefore) : 0;
        const bool agreeOut = s->LineWord == EightNoneOne && SpeedsMatch(s->HostRate, rateBefore);
        for (const OutByte& o : out) {
            s->ControllerLineFreeUs = std::max(s->ControllerLineFreeUs, o.ReadyUs) + ctrlByte;
            s->ToHost.push_back({agreeOut ? o.Byte : Garble(o.Byte), s->ControllerLineFreeUs});
        }
        if (s->Model.Unplugged()) {
            CheckUnplug(*s);
            return DeviceNotFound;
        }
    }
    *bytesWritten = n;
    return 0;
}

int EmulatedBridgeLibrary::Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead)
{
    std::lock_guard lock(FMutex);
    ++ReadCalls;
    if (bytesRead)
        *bytesRead = 0;
    Slot* s = SlotOfHandle(handle);
    if (!s)
        return InvalidHandle;
    if (!buffer || n < 0 || !bytesRead)
        return InvalidParameter;
    const int64_t deadline = FClock.NowUs() + int64_t(FReadTimeoutMs) * 1000;
    int got = 0;
    while (got < n && !s->ToHost.empty() && s->ToHost.front().ReadyUs <= deadline) {
        FClock.AdvanceTo(s->ToHost.front().ReadyUs);
        buffer[got++] = s->ToHost.front().Byte;
        s->ToHost.pop_front();
    }
    if (got < n)
        FClock.AdvanceTo(deadline);
    *bytesRead = got;
    return 0;
}

int EmulatedBridgeLibrary::FlushBuffers(int32_t handle, int tx, int rx)
{
    std::lock_guard lock(FMutex);
    ++FlushCalls;
    Slot* s = SlotOfHandle(handle);
    if (!s)
        return InvalidHandle;
    if (rx) {
        // Only what has arrived is discarded; bytes still on the wire come in later.
        const int64_t now = FClock.NowUs();
        while (!s->ToHost.empty() && s->ToHost.front().ReadyUs <= now)
            s->ToHost.pop_front();
    }
    (void)tx; // writes reach the line at once, nothing waits to be sent
    return 0;
}

int EmulatedBridgeLibrary::SetTimeouts(int readTimeoutMs, int writeTimeoutMs)
{
    std::lock_guard lock(FMutex);
    FReadTimeoutMs = std::max(0, readTimeoutMs);
    FWriteTimeoutMs = std::max(0, writeTimeoutMs);
    return 0;
}

int EmulatedBridgeLibrary::SetBaudRate(int32_t handle, int32_t bitRate)
{
    std::lock_guard lock(FMutex);
    Slot* s = SlotOfHandle(handle);
    if (!s)
        return InvalidHandle;
    if (bitRate <= 0)
        return InvalidParameter;
    s->HostRate = bitRate;
    return 0;
}

int EmulatedBridgeLibrary::SetLineControl(int32_t handle, uint16_t word)
{
    std::lock_guard lock(FMutex);
    Slot* s = SlotOfHandle(handle);
    if (!s)
        return InvalidHandle;
    s->LineWord = word;
    return 0;
}

int EmulatedBridgeLibrary::SetFlowControl(int32_t handle, int, int, int, int, int, int)
{
    std::lock_guard lock(FMutex);
    return SlotOfHandle(handle) ? 0 : InvalidHandle;
}

} // namespace Emu
