#pragma once
// The table of USB bridge slots: enumeration, line settings, byte transport and one controller
// command per call. Nothing here throws; failures are false, 0 or an empty text.
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class BridgeLibrary;

constexpr int USBMaxDevices = 16;
constexpr int USBDescriptionSize = 256;
constexpr int DefaultSpeedCode = 5; // 9600 bit/s, the code of a fresh slot

// Speed code -> bit/s. Codes 14..16 came later and are deliberately not sorted.
constexpr int BitRateCount = 17;
constexpr int32_t BitRateTable[BitRateCount] = {
    300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600,
    115200, 230400, 460800, 921600, 76800, 250000, 500000};
// Any code outside the table, negative ones too, gives 9600.
int32_t BitRateOf(int speedCode);

struct TUSBPortSettings {
    int32_t SpeedCode = DefaultSpeedCode;
    int32_t DataBits = 8;
    int32_t StopBits = 0; // bridge code: 0 = one stop bit
    int32_t Parity = 0;   // bridge code: 0 = none
    // The fields below up to ReadTimeout are carried along, never sent to the bridge.
    int32_t Spare1 = 0;
    char XonChar = 17;
    char XoffChar = 19;
    int32_t Spare2 = 1;
    int32_t Spare3 = 1;
    int32_t Spare4[4] = {0, 0, 0, 0};
    int32_t ReadTimeout = 200; // ms
    int32_t WriteTimeout = 50; // ms
};

struct TUSBDeviceEntry {
    std::unique_ptr<TUSBPortSettings> PortSettings = std::make_unique<TUSBPortSettings>();
    int32_t Handle = -1;
    char Description[USBDescriptionSize] = {};
    bool IsOpenFlag = false;
};

class TUSBDevices {
public:
    // Without a library the process-wide BridgeLibrary::Default() is used, looked up per call.
    explicit TUSBDevices(BridgeLibrary* library = nullptr);
    virtual ~TUSBDevices();
    TUSBDevices(const TUSBDevices&) = delete;
    TUSBDevices& operator=(const TUSBDevices&) = delete;

    int32_t Enumerate();
    void Reset();
    void FreeEntries();
    void CreateEntries();

    QString GetDescription(int index) const;
    bool Open(int index, int speedCode);
    // settings == nullptr applies the slot's own settings.
    bool Configure(int index, const TUSBPortSettings* settings = nullptr);
    int32_t Write(int index, const uint8_t* buffer, int n);
    int32_t Read(int index, uint8_t* buffer, int n);
    void Flush(int index);
    void Close(int index);
    bool IsOpen(int index) const;
    void CloseAll();
    // Runs one controller command (see Communication.h for letters and buffer sizes).
    bool RunCommand(int index, char letter, uint8_t* reply, const uint8_t* request);
    bool GetSettings(int index, TUSBPortSettings* out) const;
    // Open, the library still reports a device, and the slot's own device is still attached.
    bool IsPresent(int index);

    // Valid means 0 <= index < DeviceCount and inside the table.
    bool IsValidIndex(int index) const;
    BridgeLibrary& Library() const;

    std::array<std::unique_ptr<TUSBDeviceEntry>, USBMaxDevices> Entries;
    int32_t DeviceCount = 0;
    // Attempts of command 'm': the viewer sends it once, the settings program sets 5.
    int ChunkAttempts = 1;

private:
    BridgeLibrary* FLibrary;
};
