#pragma once
// The RS-232 logger import without its window: 'F' for the header, then one 'D' per block,
// polled by the caller's data timer and guarded by the caller's watchdog.
#include "viewer/core/LoggerRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TLoggerPort;

struct TRS232ImportSettings {
    int Delay = 5;     // ms before each 'D'
    int Segments = -1; // blocks to store instead of the logger's count, within 1..65535
};

constexpr int LoggerHeaderSize = 6;
constexpr uint8_t LoggerHeaderRequest = 'F';
constexpr uint8_t LoggerBlockRequest = 'D';
constexpr int LoggerOpenWaitMs = 100;
constexpr int LoggerMaxDelayMs = 1000;

class TRS232ImportSession {
public:
    enum class PollResult {
        Waiting,       // not enough bytes yet
        HeaderSkipped, // six bytes that were no header, dropped
        Reading,       // a header or a block arrived and the next 'D' went out
        Empty,         // the header announced no blocks
        Complete       // the answer to the extra 'D' arrived
    };
    enum class WatchdogResult { Alive, DeviceNotFound, Interrupted };

    // sleep blocks for the given milliseconds; tests pass a virtual one.
    TRS232ImportSession(TLoggerPort* port, std::function<void(int)> sleep);
    ~TRS232ImportSession();

    void SetPort(TLoggerPort* port) { FPort = port; }

    // Opens the port, asks for the header. False when the port cannot be used.
    bool Connect(const QString& portName, const TRS232ImportSettings& settings);
    PollResult Poll();
    WatchdogResult Watchdog();
    // Closes the port and writes what was decoded to fileName.
    TImportSave Finish(const QString& fileName);

    int Progress() const;
    bool HasBuffer() const { return bool(FReceiveBuffer); }
    int32_t RecordCount() const { return FReceiveBuffer ? FReceiveBuffer->RecordCount() : 0; }
    const TImportBuffer* Buffer() const { return FReceiveBuffer.get(); }

    bool FAwaitHeader = true;
    bool FBlockArrived = false;
    float FScaleFactor = 0.0f;
    int32_t FZeroOffset = 0;
    uint8_t FBlockBuffer[LoggerBlockSize] = {};
    int32_t FBlocksReceived = 0;
    int32_t FBlockCount = 0;
    int32_t FRecordsSeen = 0;

private:
    void Pause(int ms);
    bool RequestBlock();

    TLoggerPort* FPort;
    std::function<void(int)> FSleep;
    TRS232ImportSettings FSettings;
    std::unique_ptr<TImportBuffer> FReceiveBuffer;
};
