#include "viewer/core/USBImportSession.h"

#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"

#include <cstring>

int SpeedCodeAfterSwitch(int speedCode)
{
    switch (speedCode) {
    case 7:
    case 8:
    case 10:
    case 14:
    case 15:
    case 16:
        return speedCode;
    default:
        return 8;
    }
}

bool SegmentsOverrideCount(int segments)
{
    return segments >= 1 && segments <= 65535;
}

TUSBImportSession::TUSBImportSession(TUSBDevices* devices)
    : FDevices(devices)
{
}

TUSBImportSession::~TUSBImportSession() = default;

void TUSBImportSession::NewReceiveBuffer()
{
    FReceiveBuffer = std::make_unique<TImportBuffer>();
}

bool TUSBImportSession::ReadMemoryWord(uint16_t address, uint16_t& value)
{
    const uint8_t request[MemoryReadRequestSize] = {uint8_t(address & 0xFF), uint8_t(address >> 8), 2, 0};
    uint8_t reply[MemoryReadReplySize] = {};
    if (!FDevices->RunCommand(FDeviceIndex, 'k', reply, request))
        return false;
    value = uint16_t(reply[4] | (reply[5] << 8));
    return true;
}

TUSBImportSession::ConnectResult TUSBImportSession::Connect(int deviceIndex, const TUSBImportSettings& settings)
{
    if (!FDevices)
        return ConnectResult::ConnectionFailure;
    if (FDevices->IsOpen(FDeviceIndex))
        FDevices->Close(FDeviceIndex);
    FDeviceIndex = deviceIndex;

    if (!FDevices->Open(FDeviceIndex, settings.BootLoaderSpeed))
        return ConnectResult::ConnectionFailure;
    if (!FDevices->RunCommand(FDeviceIndex, 'e', nullptr, nullptr))
        return ConnectResult::ConnectionFailure;

    // A refused switch is no error: the import goes on at the boot-loader speed.
    const uint8_t speed[SpeedRequestSize] = {uint8_t(settings.TransmissionSpeed & 0xFF)};
    uint8_t speedReply[StatusReplySize] = {};
    if (FDevices->RunCommand(FDeviceIndex, 'o', speedReply, speed)) {
        TUSBPortSettings port;
        if (FDevices->GetSettings(FDeviceIndex, &port)) {
            port.SpeedCode = SpeedCodeAfterSwitch(speed[0]);
            FDevices->Configure(FDeviceIndex, &port);
        }
    }

    uint16_t count = 0, divisor = 0, zero = 0;
    if (!ReadMemoryWord(LoggerBlockCountAddress, count))
        return ConnectResult::ConnectionFailure;
    FBlockCount = SegmentsOverrideCount(settings.Segments) ? uint16_t(settings.Segments) : count;
    if (!ReadMemoryWord(LoggerDivisorAddress, divisor) || divisor == 0)
        return ConnectResult::ConnectionFailure;
    FScaleFactor = LoggerScale(divisor);
    if (!ReadMemoryWord(LoggerZeroOffsetAddress, zero))
        return ConnectResult::ConnectionFailure;
    FZeroOffset = zero;

    NewReceiveBuffer();
    FBlockNo = 0;
    FBlockArrived = false;
    return FBlockCount == 0 ? ConnectResult::StorageEmpty : ConnectResult::Reading;
}

TUSBImportSession::BlockResult TUSBImportSession::ReadBlock()
{
    FBlockArrived = true;
    if (!FDevices || !FReceiveBuffer)
        return BlockResult::Bad;

    const uint8_t number[BlockRequestSize] = {uint8_t(FBlockNo & 0xFF), uint8_t(FBlockNo >> 8)};
    uint8_t status[StatusReplySize] = {};
    const bool accepted = FDevices->RunCommand(FDeviceIndex, 'l', status, number) && status[0] == 0;
    if (accepted)
        ++FBlockNo;

    bool chunksGood = accepted;
    if (accepted) {
        for (int i = 0; i < LoggerBlockSize / 32; ++i) {
            uint8_t chunk[ChunkReplySize] = {};
            if (!FDevices->RunCommand(FDeviceIndex, 'm', chunk, nullptr) || chunk[0] != i) {
                chunksGood = false;
                break;
            }
            std::memcpy(FBlockBuffer + i * 32, chunk + 1, 32);
        }
    }

    uint8_t done[StatusReplySize] = {1};
    const bool ended = FDevices->RunCommand(FDeviceIndex, 'n', done, nullptr) && done[0] == 0;
    if (!(chunksGood && ended))
        return BlockResult::Bad;

    FReceiveBuffer->AddBlock(FBlockBuffer, UsbRecordOffset, FScaleFactor, FZeroOffset);
    return FBlockNo >= FBlockCount ? BlockResult::Complete : BlockResult::Good;
}

TUSBImportSession::WatchdogResult TUSBImportSession::Watchdog()
{
    if (FBlockArrived) {
        FBlockArrived = false;
        return WatchdogResult::Alive;
    }
    return FBlockNo != 0 ? WatchdogResult::Interrupted : WatchdogResult::DeviceNotFound;
}

int TUSBImportSession::Progress() const
{
    if (FBlockCount == 0)
        return 0;
    return int(double(FBlockNo) / double(FBlockCount) * 100.0);
}

TImportSave TUSBImportSession::Finish(const QString& fileName)
{
    if (FDevices && FDevices->IsOpen(FDeviceIndex)) {
        FDevices->RunCommand(FDeviceIndex, 'd', nullptr, nullptr);
        FDevices->Close(FDeviceIndex);
    }
    TImportSave result = TImportSave::Nothing;
    if (FReceiveBuffer) {
        const double duration = FReceiveBuffer->RecordCount() * LoggerSamplePeriodMs * 0.001;
        result = SaveImportedRun(*FReceiveBuffer, duration, fileName);
        FReceiveBuffer.reset();
    }
    return result;
}
