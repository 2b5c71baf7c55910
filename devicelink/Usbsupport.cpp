#include "devicelink/Usbsupport.h"

#include "devicelink/BridgeLibrary.h"
#include "devicelink/Communication.h"
#include "framework/Ansi.h"

#include <algorithm>

int32_t BitRateOf(int speedCode)
{
    if (speedCode < 0 || speedCode >= BitRateCount)
        return 9600;
    return BitRateTable[speedCode];
}

TUSBDevices::TUSBDevices(BridgeLibrary* library)
    : FLibrary(library)
{
    CreateEntries();
}

TUSBDevices::~TUSBDevices()
{
    CloseAll();
    FreeEntries();
}

BridgeLibrary& TUSBDevices::Library() const
{
    return FLibrary ? *FLibrary : BridgeLibrary::Default();
}

bool TUSBDevices::IsValidIndex(int index) const
{
    // DeviceCount grows with every open, so it alone could point past the table.
    return index >= 0 && index < DeviceCount && index < USBMaxDevices && Entries[size_t(index)];
}

int32_t TUSBDevices::Enumerate()
{
    Reset();
    int32_t count = 0;
    if (Library().GetNumDevices(&count) != 0) {
        DeviceCount = -1;
        return DeviceCount;
    }
    DeviceCount = std::clamp<int32_t>(count, 0, USBMaxDevices);
    for (int i = 0; i < DeviceCount; ++i) {
        char* text = Entries[size_t(i)]->Description;
        std::fill(text, text + USBDescriptionSize, '\0');
        Library().GetProductString(i, text, USBDescriptionSize, 1);
        text[USBDescriptionSize - 1] = '\0';
    }
    return DeviceCount;
}

void TUSBDevices::Reset()
{
    CloseAll();
    FreeEntries();
    CreateEntries();
}

void TUSBDevices::FreeEntries()
{
    DeviceCount = 0;
    for (auto& entry : Entries)
        entry.reset();
}

void TUSBDevices::CreateEntries()
{
    DeviceCount = 0;
    for (auto& entry : Entries)
        entry = std::make_unique<TUSBDeviceEntry>();
}

QString TUSBDevices::GetDescription(int index) const
{
    if (!IsValidIndex(index))
        return QString();
    return Ansi::ReadField(Entries[size_t(index)]->Description, USBDescriptionSize);
}

bool TUSBDevices::Open(int index, int speedCode)
{
    if (!IsValidIndex(index))
        return false;
    TUSBDeviceEntry& entry = *Entries[size_t(index)];
    if (entry.IsOpenFlag)
        return true;
    int32_t handle = -1;
    if (Library().Open(index, &handle) != 0)
        return false;
    entry.Handle = handle;
    entry.IsOpenFlag = true;
    entry.PortSettings->SpeedCode = speedCode;
    ++DeviceCount;
    if (!Configure(index, nullptr)) {
        Close(index);
        return false;
    }
    return true;
}

bool TUSBDevices::Configure(int index, const TUSBPortSettings* settings)
{
    if (!IsValidIndex(index))
        return false;
    TUSBDeviceEntry& entry = *Entries[size_t(index)];
    if (settings)
        *entry.PortSettings = *settings;
    if (!entry.IsOpenFlag)
        return true;
    const TUSBPortSettings& s = *entry.PortSettings;
    BridgeLibrary& lib = Library();
    const auto word = uint16_t(s.StopBits + s.Parity * 16 + s.DataBits * 256);
    const bool lineOk = lib.SetLineControl(entry.Handle, word) == 0;
    // No handshake on any line, no XON/XOFF; RTS held active, DTR left to the bridge.
    lib.SetFlowControl(entry.Handle, 0, 1, 2, 0, 0, 0);
    lib.SetTimeouts(s.ReadTimeout, s.WriteTimeout);
    const bool rateOk = lib.SetBaudRate(entry.Handle, BitRateOf(s.SpeedCode)) == 0;
    Flush(index);
    return lineOk && rateOk;
}

int32_t TUSBDevices::Write(int index, const uint8_t* buffer, int n)
{
    if (!IsValidIndex(index) || !Entries[size_t(index)]->IsOpenFlag || !buffer || n <= 0)
        return 0;
    int32_t written = 0;
    if (Library().Write(Entries[size_t(index)]->Handle, buffer, n, &written) != 0)
        return 0;
    return std::clamp<int32_t>(written, 0, n);
}

int32_t TUSBDevices::Read(int index, uint8_t* buffer, int n)
{
    if (!IsValidIndex(index) || !Entries[size_t(index)]->IsOpenFlag || !buffer || n <= 0)
        return 0;
    int32_t got = 0;
    if (Library().Read(Entries[size_t(index)]->Handle, buffer, n, &got) != 0)
        return 0;
    return std::clamp<int32_t>(got, 0, n);
}

void TUSBDevices::Flush(int index)
{
    if (IsValidIndex(index) && Entries[size_t(index)]->IsOpenFlag)
        Library().FlushBuffers(Entries[size_t(index)]->Handle, 1, 1);
}

void TUSBDevices::Close(int index)
{
    if (!IsValidIndex(index) || !Entries[size_t(index)]->IsOpenFlag)
        return;
    Library().Close(Entries[size_t(index)]->Handle);
    Entries[size_t(index)]->IsOpenFlag = false;
    --DeviceCount;
}

bool TUSBDevices::IsOpen(int index) const
{
    return IsValidIndex(index) && Entries[size_t(index)]->IsOpenFlag;
}

void TUSBDevices::CloseAll()
{
    // Close lowers DeviceCount, so go from the top: a lower slot's validity never depends
    // on a higher one being open.
    for (int i = USBMaxDevices - 1; i >= 0; --i)
        if (Entries[size_t(i)] && Entries[size_t(i)]->IsOpenFlag) {
            if (IsValidIndex(i)) {
                Close(i);
            } else {
                Library().Close(Entries[size_t(i)]->Handle);
                Entries[size_t(i)]->IsOpenFlag = false;
            }
        }
}

bool TUSBDevices::RunCommand(int index, char letter, uint8_t* reply, const uint8_t* request)
{
    if (!IsValidIndex(index))
        return false;
    TDeviceCommand command(this, index);
    return command.Execute(letter, reply, request);
}

bool TUSBDevices::GetSettings(int index, TUSBPortSettings* out) const
{
    if (!IsValidIndex(index) || !out)
        return false;
    *out = *Entries[size_t(index)]->PortSettings;
    return true;
}

bool TUSBDevices::IsPresent(int index)
{
    if (!IsOpen(index))
        return false;
    int32_t count = 0;
    // The count alone would call a controller present while another bridge is still plugged in.
    return Library().GetNumDevices(&count) == 0 && count > 0
        && Library().IsAttached(Entries[size_t(index)]->Handle);
}
