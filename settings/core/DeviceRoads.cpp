#include "settings/core/DeviceRoads.h"

#include "devicelink/BootFormat.h"
#include "devicelink/Usbsupport.h"
#include "settings/core/EEPromTransfer.h"
#include "settings/core/FirmwareCheck.h"

#include <cstring>
#include <exception>

QString RoadText::InvalidFirmware(const QString& path)
{
    return QStringLiteral("Dravelmont firmware file \"") + path + QStringLiteral("\" invalid!");
}

QString RoadCauseText(TRoadCause cause)
{
    switch (cause) {
    case TRoadCause::Done: return QStringLiteral("done");
    case TRoadCause::Declined: return QStringLiteral("declined");
    case TRoadCause::NoDevice: return QStringLiteral("no device answered");
    case TRoadCause::ReadIncomplete: return QStringLiteral("a block read failed");
    case TRoadCause::SaveCancelled: return QStringLiteral("the save was cancelled");
    case TRoadCause::Undecodable: return QStringLiteral("the image cannot be decoded");
    case TRoadCause::NoDeviceInfo: return QStringLiteral("no device information before the write");
    case TRoadCause::BlockFailed: return QStringLiteral("a block write failed");
    case TRoadCause::Mismatch: return QStringLiteral("the controller holds other bytes than written");
    case TRoadCause::FirmwareInvalid: return QStringLiteral("the firmware file is invalid");
    case TRoadCause::FirmwareFailed: return QStringLiteral("programming failed");
    }
    return {};
}

TConnectionStatus ConnectedStatus(const TDeviceInfo& info)
{
    TConnectionStatus s;
    s.Connected = true;
    s.Panels = {QStringLiteral("Connected"), info.DeviceNameText(),
                QStringLiteral("Serial number: ") + info.SerialNumberText(),
                QStringLiteral("Version: ") + info.AppVersionText()};
    return s;
}

TConnectionStatus NotConnectedStatus()
{
    TConnectionStatus s;
    s.Panels = {QStringLiteral("No connection"), QStringLiteral("No device."), QStringLiteral("Serial number:"),
                QStringLiteral("Version:")};
    return s;
}

// Counts a road as running for its lifetime; the last one to end runs a held presence check.
class TDeviceRoads::TRunning {
public:
    explicit TRunning(TDeviceRoads& roads) : FRoads(roads) { ++FRoads.FDepth; }
    ~TRunning()
    {
        if (--FRoads.FDepth == 0 && FRoads.FChangePending) {
            FRoads.FChangePending = false;
            FRoads.CheckPresence();
        }
    }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;

private:
    TDeviceRoads& FRoads;
};

namespace {

// The hourglass for a scope, ended early where a message must come after it.
class TBusy {
public:
    explicit TBusy(TRoadHost& host) : FHost(host) { FHost.BeginBusy(); }
    ~TBusy() { End(); }
    void End()
    {
        if (FOn)
            FHost.EndBusy();
        FOn = false;
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    TRoadHost& FHost;
    bool FOn = true;
};

// The wait window for a scope, hidden on every way out.
class TProgressShown {
public:
    TProgressShown(TRoadHost& host, const QString& text) : FHost(host) { FHost.ProgressShow(text); }
    ~TProgressShown() { Hide(); }
    void Hide()
    {
        if (FOn)
            FHost.ProgressHide();
        FOn = false;
    }
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;

private:
    TRoadHost& FHost;
    bool FOn = true;
};

} // namespace

TDeviceRoads::TDeviceRoads(TRoadHost& host, TRoadState state)
    : FHost(host), FState(state)
{
}

TRoadCause TDeviceRoads::Import(bool user)
{
    return ImportRead(user, nullptr);
}

TRoadCause TDeviceRoads::ImportRead(bool user, const TEEPromImage* expected)
{
    TRunning running(*this);
    TBusy busy(FHost);
    TUSBDevices& devices = FState.Devices;

    TDeviceInfo info{};
    const bool connected = devices.Enumerate() > 0 && devices.Open(0, FState.BootLoaderSpeed)
        && devices.RunCommand(0, 'e', reinterpret_cast<uint8_t*>(&info), nullptr);
    if (!connected) {
        FState.ConnectState = ConnectState::NoDevice;
        FHost.ShowStatus(NotConnectedStatus());
        busy.End();
        if (user && !expected)
            FHost.Error(RoadText::CouldNotConnect);
        return TRoadCause::NoDevice;
    }

    FState.ConnectState = ConnectState::Connected;
    FHost.ShowStatus(ConnectedStatus(info));
    FState.EEProm = std::make_unique<TEEPromImage>();
    std::memset(FState.EEProm->Bytes(), 0, EEPromImageSize);
    FState.EEPromComplete = ReadEEPromImage(devices, 0, *FState.EEProm);
    if (!user)
        return FState.EEPromComplete ? TRoadCause::Done : TRoadCause::ReadIncomplete;

    TRoadCause cause = TRoadCause::Done;
    // After a write the window must show what the controller holds, not ask about it.
    if (FState.Modified && !expected && FHost.Confirm(RoadText::SaveQuestion) && !FHost.SaveSettings())
        cause = TRoadCause::SaveCancelled;
    if (cause == TRoadCause::Done) {
        if (!FState.EEPromComplete)
            cause = TRoadCause::ReadIncomplete;
        else if (expected && std::memcmp(expected->Bytes(), FState.EEProm->Bytes(), EEPromImageSize) != 0)
            cause = TRoadCause::Mismatch;
        else if (!FHost.ShowImage(*FState.EEProm))
            cause = TRoadCause::Undecodable;
        else
            FState.Modified = false;
    }
    devices.RunCommand(0, 'd', nullptr, nullptr);
    busy.End();
    if (!expected && cause == TRoadCause::ReadIncomplete)
        FHost.Error(RoadText::ReadError);
    if (!expected && cause == TRoadCause::Undecodable)
        FHost.Error(RoadText::InvalidSettings);
    return cause;
}

TRoadCause TDeviceRoads::Export()
{
    if (Running())
        return TRoadCause::Declined;
    TRunning running(*this);
    if (!FHost.Confirm(RoadText::ExportQuestion))
        return TRoadCause::Declined;
    // Cleared only when saved: until the write succeeds the edits exist nowhere else.
    if (FState.Modified && FHost.Confirm(RoadText::SaveQuestion) && FHost.SaveSettings())
        FState.Modified = false;
    Import(false);
    if (FState.ConnectState != ConnectState::Connected) {
        if (!FHost.WaitForDevice(FState.Devices, FState.BootLoaderSpeed))
            return TRoadCause::Declined;
        FHost.Repaint();
        Import(false);
    }

    TBusy busy(FHost);
    TRoadCause cause = TRoadCause::NoDevice;
    TEEPromImage written{};
    if (FState.ConnectState == ConnectState::Connected && FState.EEProm && !FState.EEPromComplete)
        cause = TRoadCause::ReadIncomplete;
    if (FState.ConnectState == ConnectState::Connected && FState.EEProm && FState.EEPromComplete) {
        switch (WriteSettingsToDevice(FState.Devices, 0, *FState.EEProm, FHost.Controls())) {
        case TSettingsWriteResult::Written: cause = TRoadCause::Done; break;
        case TSettingsWriteResult::NoDeviceInfo: cause = TRoadCause::NoDeviceInfo; break;
        case TSettingsWriteResult::InvalidImage: cause = TRoadCause::Undecodable; break;
        case TSettingsWriteResult::BlockFailed: cause = TRoadCause::BlockFailed; break;
        }
        written = *FState.EEProm;
    }
    if (cause == TRoadCause::Done) {
        const bool modified = FState.Modified;
        FState.Modified = false;
        // The final import reads the 25 blocks back; only the same bytes count as written.
        cause = ImportRead(true, &written);
        if (cause == TRoadCause::Done)
            return cause;
        if (cause == TRoadCause::NoDevice || cause == TRoadCause::ReadIncomplete)
            cause = TRoadCause::Mismatch; // written, but not confirmed
        FState.Modified = modified || cause == TRoadCause::Mismatch;
        busy.End();
        FHost.Error(RoadText::WriteError);
        return cause;
    }
    Import(false);
    busy.End();
    FHost.Error(RoadText::WriteError);
    return cause;
}

TRoadCause TDeviceRoads::Update()
{
    if (Running())
        return TRoadCause::Declined;
    TRunning running(*this);
    if (!FHost.Confirm(RoadText::UpdateQuestion))
        return TRoadCause::Declined;
    if (FState.Modified && FHost.Confirm(RoadText::SaveQuestion) && FHost.SaveSettings())
        FState.Modified = false;
    QString path;
    if (!FHost.ChooseFirmware(&path))
        return TRoadCause::Declined;
    // The whole file is checked before anything is sent: the walk would carry out the records
    // before a fault.
    TBootFormat firmware;
    if (CheckFirmwareFile(path, firmware) != TFirmwareFault::None) {
        FHost.Error(RoadText::InvalidFirmware(path));
        return TRoadCause::FirmwareInvalid;
    }
    Import(false);
    if (FState.ConnectState != ConnectState::Connected) {
        if (!FHost.WaitForDevice(FState.Devices, FState.BootLoaderSpeed))
            return TRoadCause::Declined;
        FHost.Repaint();
    }

    bool programmed = false;
    {
        TProgressShown progress(FHost, RoadText::Programming);
        try {
            // The walk carries out a boot-loader check whenever it reaches one with a usable
            // device.
            bool checkedBootLoader = false;
            firmware.OnFlashProgress = [this, &firmware, &checkedBootLoader](int index, int count) {
                checkedBootLoader = checkedBootLoader || firmware.Item(index).Type == RecInfo;
                FHost.Progress(index, count);
            };
            // Without an open slot, or without the boot loader's answer, the walk would skip
            // every command and call that success.
            const bool usable = FState.Devices.IsOpen(0);
            programmed = usable && firmware.Program(&FState.Devices, 0) && checkedBootLoader;
        } catch (const std::exception&) {
            programmed = false;
        } catch (...) {
            programmed = false;
        }
        progress.Hide();
        if (!programmed)
            FHost.Error(RoadText::UpdateError);
    }
    if (programmed)
        FState.Modified = false;
    Import(true);
    return programmed ? TRoadCause::Done : TRoadCause::FirmwareFailed;
}

void TDeviceRoads::Close()
{
    FState.Devices.RunCommand(0, 'd', nullptr, nullptr);
}

void TDeviceRoads::DeviceChanged()
{
    if (Running()) {
        FChangePending = true;
        return;
    }
    CheckPresence();
}

void TDeviceRoads::CheckPresence()
{
    // The lamp and the connect state stay: the next road finds out through its own import.
    if (FState.Devices.IsOpen(0) && !FState.Devices.IsPresent(0))
        FState.Devices.Close(0);
}

std::optional<TDeviceInfo> FetchDeviceInfo(TUSBDevices* devices)
{
    TDeviceInfo info{};
    if (!devices || !devices->IsOpen(0) || !devices->RunCommand(0, 'e', reinterpret_cast<uint8_t*>(&info), nullptr))
        return std::nullopt;
    devices->RunCommand(0, 'd', nullptr, nullptr);
    return info;
}

std::unique_ptr<TEEPromImage> FetchEEPromImage(TUSBDevices* devices)
{
    uint8_t info[DeviceInfoSize] = {};
    const bool connected = devices && devices->IsOpen(0) && devices->RunCommand(0, 'e', info, nullptr);
    if (!devices)
        return nullptr;
    auto image = std::make_unique<TEEPromImage>();
    std::memset(image->Bytes(), 0, EEPromImageSize);
    // With the slot closed the first block fails at once and nothing goes out.
    const bool complete = ReadEEPromImage(*devices, 0, *image);
    if (connected)
        devices->RunCommand(0, 'd', nullptr, nullptr);
    if (!connected || !complete)
        return nullptr;
    return image;
}

TInfoRows DeviceInfoRows(const TDeviceInfo* info)
{
    if (!info)
        return {{QStringLiteral("No device detected."), QStringLiteral("Return to mainscreen to detect device.")}};
    return {
        {QStringLiteral("Name"), info->DeviceNameText()},
        {QStringLiteral("Serial number"), info->SerialNumberText()},
        {QStringLiteral("Bootloader version"), info->BootVersionText()},
        {QStringLiteral("Bootloader magic number"), info->BootMagicText()},
        {QStringLiteral("Controller"), info->ControllerText()},
        {QStringLiteral("Controller identification"), info->ControllerIdentText()},
        {QStringLiteral("Application version"), info->AppVersionText()},
        {QStringLiteral("Application magic number"), info->AppMagicText()},
    };
}

TInfoRows EEPromRows(const TEEPromImage* image)
{
    if (!image)
        return {{QString(), QString()}};
    struct Field {
        const char* Label;
        int Offset;
        bool Byte;
    };
    static const Field fields[] = {
        {"Faktor oben", 3, false},        {"Faktor unten", 5, false},      {"Signal oben min", 7, false},
        {"Signal oben max", 9, false},    {"Signal unten min", 11, false}, {"Signal unten max", 13, false},
        {"Signal inverse", 15, true},     {"Signal deadband", 16, true},   {"Menue Limit", 19, true},
        {"Menue Bremse", 20, true},       {"Menue Auto", 21, true},        {"Menue Funktion", 22, true},
        {"Menue Programm", 23, true},     {"Menue Bremsfrequenz", 24, true}, {"Strom Offset", 25, false},
        {"Data flash count", 31, false},  {"ADC Faktor", 33, false},       {"Temp Max", 27, false},
        {"Temp Max Count", 29, false},
    };
    TInfoRows rows;
    const uint8_t* b = image->Bytes();
    for (const Field& f : fields) {
        const int value = f.Byte ? b[f.Offset] : (b[f.Offset] | (b[f.Offset + 1] << 8));
        rows.emplace_back(QString::fromLatin1(f.Label), QString::number(value));
    }
    return rows;
}
