#pragma once
// The bridge library with emulated controllers behind it, for in-process tests. Time is
// virtual: bytes travel at the line speed of the virtual clock, and a read that runs into its
// time-out moves the clock on instead of sleeping.
#include "devicelink/BridgeLibrary.h"
#include "emulator/ControllerModel.h"

#include <QString>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Emu {

class VirtualClock {
public:
    int64_t NowUs() const { return FNowUs; }
    void Advance(int64_t us) { FNowUs += us > 0 ? us : 0; }
    void AdvanceTo(int64_t us) { FNowUs = us > FNowUs ? us : FNowUs; }

private:
    int64_t FNowUs = 0;
};

class EmulatedBridgeLibrary : public BridgeLibrary {
public:
    // Result codes besides 0 (success).
    static constexpr int InvalidHandle = 1;
    static constexpr int DeviceNotFound = 0xFF;
    static constexpr int InvalidParameter = 6;

    // With devices > 0 that many controllers are plugged in at once.
    explicit EmulatedBridgeLibrary(int devices = 1);
    ~EmulatedBridgeLibrary() override;

    // Plugs in another controller; returns its slot (slots are never reused).
    int AddDevice(const QString& description = {});
    int SlotCount() const;
    ControllerModel& Device(int slot);
    // An unplugged device leaves the count, its handle goes dead; replugging powers it up anew.
    void Unplug(int slot);
    void Replug(int slot);
    bool IsPlugged(int slot) const;
    bool IsOpen(int slot) const;
    // The host's line settings of a slot as last set.
    int32_t HostBitRate(int slot) const;
    uint16_t HostLineWord(int slot) const;

    VirtualClock& Clock() { return FClock; }
    int64_t NowUs() const { return FClock.NowUs(); }
    int ReadTimeoutMs() const { return FReadTimeoutMs; }
    int WriteTimeoutMs() const { return FWriteTimeoutMs; }
    // When off, bytes cost no time; time-outs still do.
    bool Pacing = true;
    // Calls of the library, for tests that count reads or writes.
    int ReadCalls = 0;
    int WriteCalls = 0;
    int FlushCalls = 0;

    // Swaps itself in as BridgeLibrary::Default() for the lifetime of the guard.
    class ScopedDefault {
    public:
        explicit ScopedDefault(EmulatedBridgeLibrary& library) { BridgeLibrary::SetDefault(&library); }
        ~ScopedDefault() { BridgeLibrary::SetDefault(nullptr); }
        ScopedDefault(const ScopedDefault&) = delete;
        ScopedDefault& operator=(const ScopedDefault&) = delete;
    };

    int GetNumDevices(int32_t* count) override;
    int GetProductString(int device, char* buffer, int bufferSize, int options) override;
    int Open(int device, int32_t* handle) override;
    int Close(int32_t handle) override;
    int Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead) override;
    int Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten) override;
    int FlushBuffers(int32_t handle, int tx, int rx) override;
    int SetTimeouts(int readTimeoutMs, int writeTimeoutMs) override;
    int SetBaudRate(int32_t handle, int32_t bitRate) override;
    int SetLineControl(int32_t handle, uint16_t word) override;
    int SetFlowControl(int32_t handle, int cts, int rts, int dtr, int dsr, int dcd, int xonXoff) override;
    bool IsAttached(int32_t handle) override;

private:
    struct Slot;
    Slot* SlotOfHandle(int32_t handle);
    Slot* SlotOfDevice(int device);
    void CheckUnplug(Slot& slot);

    mutable std::recursive_mutex FMutex;
    std::vector<std::unique_ptr<Slot>> FSlots;
    VirtualClock FClock;
    int FReadTimeoutMs = 200;
    int FWriteTimeoutMs = 50;
    int32_t FNextHandle = 1;
};

// The garbled form of a byte sent at a speed the receiver does not listen at; never the byte.
uint8_t Garble(uint8_t byte);

} // namespace Emu
