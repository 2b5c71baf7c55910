#pragma once
// The real device table over the in-process bridge, with its emulated controllers.
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"

struct EmulatedLink {
    Emu::EmulatedBridgeLibrary Bridge;
    TUSBDevices Devices{&Bridge};

    explicit EmulatedLink(int devices = 1) : Bridge(devices) {}
    Emu::ControllerModel& Controller(int slot = 0) { return Bridge.Device(slot); }
    bool Connect(int index = 0, int speedCode = 8)
    {
        Devices.Enumerate();
        return Devices.Open(index, speedCode);
    }
};
