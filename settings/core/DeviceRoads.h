#pragma once
// The settings program's device roads without their window: the import (user and silent), the
// export with its final re-read, the firmware update, the end of the exchange at closing and
// the device-change check. Each road returns why it ended; the window answers the questions,
// shows the messages, the status texts and the progress through TRoadHost.
#include "devicelink/Communication.h"
#include "settings/core/Coding.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TUSBDevices;

// The texts the roads show; the window shows them exactly so.
namespace RoadText {
inline const QString ExportQuestion = QStringLiteral("Continue will overwrite current settings on the device!\n\nContinue?");
inline const QString UpdateQuestion = QStringLiteral("Continue will reprogram the device!\n\nContinue?");
inline const QString SaveQuestion = QStringLiteral("Save theses settings?");
inline const QString CouldNotConnect = QStringLiteral("Could not connect to device!");
inline const QString ReadError = QStringLiteral("Error reading settings from device!");
// A controller whose calibration is 0 cannot be decoded; reading again will not help.
inline const QString InvalidSettings = QStringLiteral(
    "Invalid device settings!\n\nThe device reports an ADC factor of 0, so its settings cannot be shown. "
    "Nothing was changed; have the device's calibration checked.");
inline const QString WriteError = QStringLiteral("Error writing settings to device!");
inline const QString UpdateError = QStringLiteral("Error updating firmware!");
inline const QString Programming = QStringLiteral("Programming device...");
QString InvalidFirmware(const QString& path);
} // namespace RoadText

// Why a road ended.
enum class TRoadCause {
    Done,             // everything the road set out to do happened
    Declined,         // No, Cancel or a road already running: nothing was sent
    NoDevice,         // no bridge, a failing open or no answer to 'e'
    ReadIncomplete,   // a 'k' block failed; the controls were left alone
    SaveCancelled,    // Yes to saving, then the save did not happen: the edits were kept
    Undecodable,      // an image the coding refuses (ADC factor 0)
    NoDeviceInfo,     // the write's 'e' failed; nothing was written
    BlockFailed,      // a 'j' failed; the blocks before it are in the controller
    Mismatch,         // every block was written, but the controller holds other bytes
    FirmwareInvalid,  // the file failed the whole-file check; nothing was sent
    FirmwareFailed,   // programming failed or had no device to program
};
QString RoadCauseText(TRoadCause cause);

// The four status-bar panels: 0 the lamp's text (not drawn), 1 device name, 2 serial, 3 version.
struct TConnectionStatus {
    bool Connected = false;
    std::array<QString, 4> Panels;
};
TConnectionStatus ConnectedStatus(const TDeviceInfo& info);
TConnectionStatus NotConnectedStatus();

// What the window does for the roads.
class TRoadHost {
public:
    virtual ~TRoadHost() = default;
    // A confirmation question with Yes and No; true for Yes.
    virtual bool Confirm(const QString& question) = 0;
    virtual void Error(const QString& message) = 0;
    // The save road; true when the settings were saved.
    virtual bool SaveSettings() = 0;
    virtual TSettingsControls Controls() const = 0;
    // Decodes the image into the controls and read-outs; false when it cannot be decoded.
    virtual bool ShowImage(const TEEPromImage& image) = 0;
    // Panels 1, 2, 3, then 0 and the lamp.
    virtual void ShowStatus(const TConnectionStatus& status) = 0;
    // The detection dialog with auto close on the window's list; true when it ended with OK.
    virtual bool WaitForDevice(TUSBDevices& devices, int speedCode) = 0;
    // The firmware dialog; false on Cancel.
    virtual bool ChooseFirmware(QString* path) = 0;
    // The wait window: shown with a text and an empty bar, moved, hidden.
    virtual void ProgressShow(const QString& text) = 0;
    virtual void Progress(int index, int count) = 0;
    virtual void ProgressHide() = 0;
    // The hourglass, nested.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    virtual void Repaint() {}
};

// The values of the settings window's connection state, which drives its lamp: green only
// when connected. A device change leaves it as the last import set it.
namespace ConnectState {
enum Value : int32_t {
    NoDevice = 0,  // the last import found no controller that answered 'e'
    Connected = 2, // the last import opened slot 0 and got an answer to 'e'
};
} // namespace ConnectState

// The window's members the roads work on.
struct TRoadState {
    TUSBDevices& Devices;
    std::unique_ptr<TEEPromImage>& EEProm;
    bool& EEPromComplete;
    int32_t& ConnectState; // a ConnectState value
    bool& Modified;
    const int32_t& BootLoaderSpeed;
};

class TDeviceRoads {
public:
    TDeviceRoads(TRoadHost& host, TRoadState state);

    // User import (questions and messages) or silent import (status only, exchange left open).
    TRoadCause Import(bool user);
    TRoadCause Export();
    TRoadCause Update();
    // 'd' on slot 0; reaches the controller only while the slot is open.
    void Close();
    // A serial port came or went. While a road runs the check waits until it ends, so a change
    // never closes slot 0 in the middle of a write or an update.
    void DeviceChanged();
    bool Running() const { return FDepth > 0; }
    bool ChangePending() const { return FChangePending; }

private:
    class TRunning;
    TRoadCause ImportRead(bool user, const TEEPromImage* expected);
    TRoadCause Program(const QString& path);
    void CheckPresence();

    TRoadHost& FHost;
    TRoadState FState;
    int FDepth = 0;
    bool FChangePending = false;
};

// The info dialog's pages, each with the commands of one showing.
// Device page: 'e', then 'd' when it answered; nothing when slot 0 is closed.
std::optional<TDeviceInfo> FetchDeviceInfo(TUSBDevices* devices);
// EEPROM page: 'e', then the 25 blocks of 'k' whenever slot 0 is open, also when 'e' failed
// (the first failing block ends the reading), then 'd' only when 'e' answered. The image only
// when 'e' answered and all 25 blocks came; with slot 0 closed nothing is sent.
std::unique_ptr<TEEPromImage> FetchEEPromImage(TUSBDevices* devices);
// The grid rows: label and value; without a device or image the one-row forms.
using TInfoRows = std::vector<std::pair<QString, QString>>;
TInfoRows DeviceInfoRows(const TDeviceInfo* info);
TInfoRows EEPromRows(const TEEPromImage* image);
