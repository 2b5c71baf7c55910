#pragma once
// The device roads against the in-process emulator, with a host that answers the questions
// from a queue and writes down every question, message, status and progress step.
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "settings/core/DeviceRoads.h"
#include "tests/support/TraceBridge.h"

#include <deque>
#include <functional>

class TRecordingHost : public TRoadHost {
public:
    std::deque<bool> Answers;     // to Confirm, first to last; Yes once they run out
    QStringList Questions;
    QStringList Errors;
    bool SaveSucceeds = true;
    int Saves = 0;
    TSettingsControls Settings;   // the window's controls
    TSettingsReadouts Readouts;
    int Decodes = 0;
    TConnectionStatus Status = NotConnectedStatus();
    std::function<bool(TUSBDevices&, int)> Detect; // unset: Cancel
    int Detections = 0;
    QString FirmwarePath;         // empty: the dialog is cancelled
    int ProgressShows = 0;
    QString ProgressText;
    std::vector<int> ProgressIndexes;
    int ProgressCount = -1;
    bool ProgressVisible = false;
    std::function<void(int index)> OnProgress;
    int BusyDepth = 0;
    bool BusyAtMessage = false;   // a message came while the hourglass was shown

    bool Confirm(const QString& question) override;
    void Error(const QString& message) override;
    bool SaveSettings() override;
    TSettingsControls Controls() const override { return Settings; }
    bool ShowImage(const TEEPromImage& image) override;
    void ShowStatus(const TConnectionStatus& status) override { Status = status; }
    bool WaitForDevice(TUSBDevices& devices, int speedCode) override;
    bool ChooseFirmware(QString* path) override;
    void ProgressShow(const QString& text) override;
    void Progress(int index, int count) override;
    void ProgressHide() override { ProgressVisible = false; }
    void BeginBusy() override { ++BusyDepth; }
    void EndBusy() override { --BusyDepth; }
};

// One emulated controller behind a tracing bridge, the window's members and the roads on them.
struct TRoadBench {
    explicit TRoadBench(int devices = 1);
    Emu::EmulatedBridgeLibrary Bridge;
    TraceBridge Trace{Bridge};
    TUSBDevices Devices{&Trace};
    std::unique_ptr<TEEPromImage> EEProm;
    bool EEPromComplete = false;
    int32_t ConnectState = 0;
    bool Modified = false;
    int32_t Speed = 8;
    TRecordingHost Host;
    TDeviceRoads Roads{Host, TRoadState{Devices, EEProm, EEPromComplete, ConnectState, Modified, Speed}};
    Emu::ControllerModel& Controller() { return Bridge.Device(0); }
};
