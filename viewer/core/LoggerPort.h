#pragma once
// The serial port of the RS-232 logger import, as small as the import needs it, so that tests
// can put a scripted logger behind it.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QSerialPort;

class TLoggerPort {
public:
    virtual ~TLoggerPort() = default;
    // 115200 bit/s, 8N1, no handshake.
    virtual bool Open(const QString& portName) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual int BytesWaiting() = 0;
    // Reads up to n waiting bytes; returns how many.
    virtual int Read(uint8_t* buffer, int n) = 0;
    virtual bool SendByte(uint8_t byte) = 0;
    // Drops whatever has arrived and not been read.
    virtual void ClearInput() = 0;
};

class TSerialLoggerPort : public TLoggerPort {
public:
    TSerialLoggerPort();
    ~TSerialLoggerPort() override;

    bool Open(const QString& portName) override;
    void Close() override;
    bool IsOpen() const override;
    int BytesWaiting() override;
    int Read(uint8_t* buffer, int n) override;
    bool SendByte(uint8_t byte) override;
    void ClearInput() override;

private:
    std::unique_ptr<QSerialPort> FPort;
};

// The serial ports Qt finds, then the device paths of DRAVELMONT_PORTS (colon-separated), each
// by its full path and each once.
QStringList LoggerPortList();
