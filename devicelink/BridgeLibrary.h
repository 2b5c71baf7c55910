#pragma once
// The operations of the USB-to-UART bridge library, as the device table uses them.
// Every call returns 0 on success, like the vendor library it stands in for.
#include <cstdint>

class BridgeLibrary {
public:
    virtual ~BridgeLibrary() = default;

    virtual int GetNumDevices(int32_t* count) = 0;
    // Fills a NUL-terminated text of at most bufferSize bytes (the slot's 256-byte field).
    virtual int GetProductString(int device, char* buffer, int bufferSize, int options) = 0;
    virtual int Open(int device, int32_t* handle) = 0;
    virtual int Close(int32_t handle) = 0;
    // Gathers up to n bytes until the count or the library-wide read time-out.
    virtual int Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead) = 0;
    virtual int Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten) = 0;
    // Discards pending data: transmit when tx is non-zero, receive when rx is non-zero.
    virtual int FlushBuffers(int32_t handle, int tx, int rx) = 0;
    virtual int SetTimeouts(int readTimeoutMs, int writeTimeoutMs) = 0;
    virtual int SetBaudRate(int32_t handle, int32_t bitRate) = 0;
    // word = stop-bit code + parity code * 16 + data bits * 256
    virtual int SetLineControl(int32_t handle, uint16_t word) = 0;
    // Handshake and modem lines, in the library's order: CTS, RTS, DTR, DSR and DCD codes, then
    // XON/XOFF. CTS/DSR/DCD: 0 = status input only, 1 = handshake line. RTS/DTR: 0 = held
    // inactive, 1 = held active, 2 = left to the bridge. XON/XOFF: 0 = off.
    virtual int SetFlowControl(int32_t handle, int cts, int rts, int dtr, int dsr, int dcd, int xonXoff) = 0;
    // Whether the device behind an open handle is still attached. A library that cannot tell
    // answers true, and presence then rests on the device count alone.
    virtual bool IsAttached(int32_t handle) { (void)handle; return true; }

    // The process-wide library: the serial bridge unless a test or the demo set another.
    static BridgeLibrary& Default();
    static void SetDefault(BridgeLibrary* library); // nullptr restores the serial bridge
};
