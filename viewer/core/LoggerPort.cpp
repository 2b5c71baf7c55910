#include "viewer/core/LoggerPort.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {
constexpr int WriteTimeoutMs = 500;
}

TSerialLoggerPort::TSerialLoggerPort()
    : FPort(std::make_unique<QSerialPort>())
{
}

TSerialLoggerPort::~TSerialLoggerPort()
{
    Close();
}

bool TSerialLoggerPort::Open(const QString& portName)
{
    Close();
    FPort->setPortName(portName);
    if (!FPort->open(QIODevice::ReadWrite))
        return false;
    const bool ok = FPort->setBaudRate(115200) && FPort->setDataBits(QSerialPort::Data8)
        && FPort->setParity(QSerialPort::NoParity) && FPort->setStopBits(QSerialPort::OneStop)
        && FPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        FPort->close();
        return false;
    }
    return true;
}

void TSerialLoggerPort::Close()
{
    if (FPort->isOpen())
        FPort->close();
}

bool TSerialLoggerPort::IsOpen() const
{
    return FPort->isOpen();
}

int TSerialLoggerPort::BytesWaiting()
{
    if (!FPort->isOpen())
        return 0;
    // Takes in what the driver holds without waiting, also when no event loop runs.
    FPort->waitForReadyRead(0);
    return int(FPort->bytesAvailable());
}

int TSerialLoggerPort::Read(uint8_t* buffer, int n)
{
    if (!FPort->isOpen() || n <= 0)
        return 0;
    const qint64 got = FPort->read(reinterpret_cast<char*>(buffer), n);
    return got > 0 ? int(got) : 0;
}

bool TSerialLoggerPort::SendByte(uint8_t byte)
{
    if (!FPort->isOpen())
        return false;
    const char c = char(byte);
    if (FPort->write(&c, 1) != 1)
        return false;
    return FPort->waitForBytesWritten(WriteTimeoutMs) || FPort->bytesToWrite() == 0;
}

void TSerialLoggerPort::ClearInput()
{
    if (!FPort->isOpen())
        return;
    FPort->waitForReadyRead(0);
    FPort->clear(QSerialPort::Input);
    FPort->readAll();
}

QStringList LoggerPortList()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!ports.contains(info.systemLocation()))
            ports << info.systemLocation();
    const QString extra = qEnvironmentVariable("DRAVELMONT_PORTS");
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!ports.contains(path))
            ports << path;
    return ports;
}
