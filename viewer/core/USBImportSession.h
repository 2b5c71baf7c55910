#pragma once
// The USB import without its window: connect, one block per data tick, the watchdog, and the
// end of the exchange. The window owns the timers and the texts; the caller drives the time.
#include "viewer/core/LoggerRecord.h"

#include <QString>
#include <cstdint>
#include <memory>

class TUSBDevices;

struct TUSBImportSettings {
    int BootLoaderSpeed = 8;
    int TransmissionSpeed = 8;
    int Segments = -1;
};

// Controller addresses of the three memory values.
constexpr uint16_t LoggerBlockCountAddress = 0x001F;
constexpr uint16_t LoggerDivisorAddress = 0x0021;
constexpr uint16_t LoggerZeroOffsetAddress = 0x0019;

// The speed code whose bit rate the controller takes after 'o' with this code: codes without a
// divisor of their own get the divisor of code 8.
int SpeedCodeAfterSwitch(int speedCode);
// Segments is a block count only within 1..65535; else the controller's count is used.
bool SegmentsOverrideCount(int segments);

class TUSBImportSession {
public:
    enum class ConnectResult { Reading, ConnectionFailure, StorageEmpty };
    enum class BlockResult { Good, Bad, Complete };
    enum class WatchdogResult { Alive, DeviceNotFound, Interrupted };

    explicit TUSBImportSession(TUSBDevices* devices = nullptr);
    ~TUSBImportSession();

    void SetDevices(TUSBDevices* devices) { FDevices = devices; }
    TUSBDevices* Devices() const { return FDevices; }

    // Closes the slot in use, opens deviceIndex and reads the memory values. Reading means the
    // timers are to start.
    ConnectResult Connect(int deviceIndex, const TUSBImportSettings& settings);
    // One data tick: 'l', eight 'm', 'n'. After Good the data timer restarts; after Bad it stays
    // stopped and the watchdog ends the transfer.
    BlockResult ReadBlock();
    // One watchdog tick.
    WatchdogResult Watchdog();
    // Ends the exchange ('d', close) and writes what arrived to fileName.
    TImportSave Finish(const QString& fileName);

    // Whole percent of blocks accepted.
    int Progress() const;
    bool HasBuffer() const { return bool(FReceiveBuffer); }
    int32_t RecordCount() const { return FReceiveBuffer ? FReceiveBuffer->RecordCount() : 0; }
    const TImportBuffer* Buffer() const { return FReceiveBuffer.get(); }

    int32_t FDeviceIndex = -1;
    float FScaleFactor = 0.0f;
    uint16_t FZeroOffset = 0;
    bool FBlockArrived = false;
    uint16_t FBlockCount = 0;
    uint16_t FBlockNo = 0;
    uint8_t FBlockBuffer[LoggerBlockSize] = {};

private:
    bool ReadMemoryWord(uint16_t address, uint16_t& value);
    void NewReceiveBuffer();

    TUSBDevices* FDevices;
    std::unique_ptr<TImportBuffer> FReceiveBuffer;
};
