#include "viewer/core/RS232ImportSession.h"

#include "viewer/core/LoggerPort.h"
#include "viewer/core/USBImportSession.h"

#include <algorithm>

TRS232ImportSession::TRS232ImportSession(TLoggerPort* port, std::function<void(int)> sleep)
    : FPort(port)
    , FSleep(std::move(sleep))
{
}

TRS232ImportSession::~TRS232ImportSession() = default;

void TRS232ImportSession::Pause(int ms)
{
    if (ms > 0 && FSleep)
        FSleep(std::min(ms, LoggerMaxDelayMs));
}

bool TRS232ImportSession::Connect(const QString& portName, const TRS232ImportSettings& settings)
{
    FRecordsSeen = 0;
    FSettings = settings;
    if (!FPort)
        return false;
    if (FPort->IsOpen())
        FPort->Close();
    if (!FPort->Open(portName))
        return false;
    FReceiveBuffer = std::make_unique<TImportBuffer>();
    FAwaitHeader = true;
    FBlocksReceived = 0;
    Pause(LoggerOpenWaitMs);
    // A stray byte ahead of the header would shift every later read.
    FPort->ClearInput();
    if (!FPort->SendByte(LoggerHeaderRequest))
        return false;
    FBlockArrived = false;
    return true;
}

bool TRS232ImportSession::RequestBlock()
{
    Pause(FSettings.Delay);
    return FPort->SendByte(LoggerBlockRequest);
}

TRS232ImportSession::PollResult TRS232ImportSession::Poll()
{
    if (!FPort || !FPort->IsOpen() || !FReceiveBuffer)
        return PollResult::Waiting;

    if (FAwaitHeader) {
        if (FPort->BytesWaiting() < LoggerHeaderSize)
            return PollResult::Waiting;
        FPort->Read(FBlockBuffer, LoggerHeaderSize);
        if (FBlockBuffer[0] != LoggerHeaderRequest)
            return PollResult::HeaderSkipped;
        FAwaitHeader = false;
        FBlockArrived = true;
        FZeroOffset = FBlockBuffer[1];
        int divisor = FBlockBuffer[2] * 256 + FBlockBuffer[3];
        if (divisor == 0)
            divisor = 1;
        FScaleFactor = LoggerScale(unsigned(divisor));
        FBlockCount = SegmentsOverrideCount(FSettings.Segments) ? FSettings.Segments
                                                                 : FBlockBuffer[4] * 256 + FBlockBuffer[5];
        if (FBlockCount <= 0)
            return PollResult::Empty;
        RequestBlock();
        return PollResult::Reading;
    }

    if (FPort->BytesWaiting() < LoggerBlockSize)
        return PollResult::Waiting;
    FPort->Read(FBlockBuffer, LoggerBlockSize);
    FBlockArrived = true;
    ++FBlocksReceived;
    for (int i = 0; i < LoggerRecordsPerBlock; ++i) {
        ++FRecordsSeen;
        if (FBlocksReceived > FBlockCount)
            return PollResult::Complete;
        FReceiveBuffer->AddRecord(FBlockBuffer + SerialRecordOffset + i * LoggerRecordSize, FScaleFactor,
                                  FZeroOffset);
    }
    RequestBlock();
    return PollResult::Reading;
}

TRS232ImportSession::WatchdogResult TRS232ImportSession::Watchdog()
{
    if (FBlockArrived) {
        FBlockArrived = false;
        return WatchdogResult::Alive;
    }
    return FBlocksReceived >= 1 ? WatchdogResult::Interrupted : WatchdogResult::DeviceNotFound;
}

int TRS232ImportSession::Progress() const
{
    if (FBlockCount <= 0)
        return 0;
    return int(double(FBlocksReceived) / double(FBlockCount) * 100.0);
}

TImportSave TRS232ImportSession::Finish(const QString& fileName)
{
    if (FPort && FPort->IsOpen())
        FPort->Close();
    TImportSave result = TImportSave::Nothing;
    if (FReceiveBuffer) {
        const double duration = FRecordsSeen * LoggerSamplePeriodMs * 0.001;
        result = SaveImportedRun(*FReceiveBuffer, duration, fileName);
        FReceiveBuffer.reset();
    }
    return result;
}
