#pragma once
// The bridge as the kernel's USB serial driver presents it: the ports of the bridge chip family
// (USB vendor 0x10C4) sorted by name, then the device paths of DRAVELMONT_PORTS (colon-separated)
// that exist.
#include "devicelink/BridgeLibrary.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class QSerialPort;

class SerialBridgeLibrary : public BridgeLibrary {
public:
    static constexpr uint16_t BridgeVendorId = 0x10C4;

    SerialBridgeLibrary();
    ~SerialBridgeLibrary() override;

    // Ports as GetNumDevices numbers them: system locations with their descriptions.
    struct Port {
        QString Location;
        QString Description;
    };
    static std::vector<Port> ListPorts();

    int GetNumDevices(int32_t* count) override;
    int GetProductString(int device, char* buffer, int bufferSize, int options) override;
    int Open(int device, int32_t* handle) override;
    int Close(int32_t handle) override;
    int Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead) override;
    int Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten) override;
    int FlushBuffers(int32_t handle, int tx, int rx) override;
    int SetTimeouts(int readTimeoutMs, int writeTimeoutMs) override;
    int SetBaudRate(int32_t handle, int32_t bitRate) override;
    int SetLineControl(int32_t handle, uint16_t word) override;
    int SetFlowControl(int32_t handle, int cts, int rts, int dtr, int dsr, int dcd, int xonXoff) override;
    // The handle's port is still among the ports the system lists (a named path: still exists).
    bool IsAttached(int32_t handle) override;

private:
    QSerialPort* Find(int32_t handle) const;

    std::vector<Port> FPorts;
    std::map<int32_t, std::unique_ptr<QSerialPort>> FOpen;
    std::map<int32_t, QString> FLocations; // of the open handles
    int32_t FNextHandle = 1;
    int FReadTimeout = 200;
    int FWriteTimeout = 50;
};
