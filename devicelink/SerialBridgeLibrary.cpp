#include "devicelink/SerialBridgeLibrary.h"

#include "devicelink/DeviceWatcher.h"
#include "framework/Ansi.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace {
constexpr int Ok = 0;
constexpr int Failed = 1;

// The port reports a failed transfer: its device went away (unplugged, or the other side of
// a pseudo-terminal closed).
bool PortLost(const QSerialPort& port)
{
    switch (port.error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError: return true;
    default: return false;
    }
}
} // namespace

SerialBridgeLibrary::SerialBridgeLibrary() = default;

SerialBridgeLibrary::~SerialBridgeLibrary() = default;

std::vector<SerialBridgeLibrary::Port> SerialBridgeLibrary::ListPorts()
{
    std::vector<Port> ports;
    QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::sort(infos.begin(), infos.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    for (const QSerialPortInfo& info : infos)
        if (info.hasVendorIdentifier() && info.vendorIdentifier() == BridgeVendorId)
            ports.push_back({info.systemLocation(), info.description()});
    const QString extra = qEnvironmentVariable("DRAVELMONT_PORTS");
    // A named path that no longer exists is a controller that went away: leaving it out lets
    // the next one take its number, as an unplugged bridge leaves the system's list.
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QFileInfo::exists(path))
            ports.push_back({path, path});
    return ports;
}

QSerialPort* SerialBridgeLibrary::Find(int32_t handle) const
{
    auto it = FOpen.find(handle);
    return it == FOpen.end() ? nullptr : it->second.get();
}

int SerialBridgeLibrary::GetNumDevices(int32_t* count)
{
    if (!count)
        return Failed;
    FPorts = ListPorts();
    *count = int32_t(FPorts.size());
    return Ok;
}

int SerialBridgeLibrary::GetProductString(int device, char* buffer, int bufferSize, int options)
{
    if (!buffer || bufferSize <= 0)
        return Failed;
    if (device < 0 || size_t(device) >= FPorts.size()) {
        buffer[0] = '\0';
        return Failed;
    }
    Ansi::WriteField(buffer, size_t(bufferSize), FPorts[size_t(device)].Description);
    return Ok;
}

int SerialBridgeLibrary::Open(int device, int32_t* handle)
{
    if (!handle)
        return Failed;
    if (FPorts.empty())
        FPorts = ListPorts();
    if (device < 0 || size_t(device) >= FPorts.size())
        return Failed;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(FPorts[size_t(device)].Location);
    if (!port->open(QIODevice::ReadWrite))
        return Failed;
    const int32_t id = FNextHandle++;
    FOpen[id] = std::move(port);
    FLocations[id] = FPorts[size_t(device)].Location;
    *handle = id;
    return Ok;
}

int SerialBridgeLibrary::Close(int32_t handle)
{
    auto it = FOpen.find(handle);
    if (it == FOpen.end())
        return Failed;
    it->second->close();
    FOpen.erase(it);
    FLocations.erase(handle);
    return Ok;
}

bool SerialBridgeLibrary::IsAttached(int32_t handle)
{
    const auto it = FLocations.find(handle);
    return it != FLocations.end() && TDeviceWatcher::CurrentPorts().contains(it->second);
}

int SerialBridgeLibrary::Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead)
{
    QSerialPort* port = Find(handle);
    if (!port || !buffer || !bytesRead || n < 0)
        return Failed;
    *bytesRead = 0;
    QDeadlineTimer deadline(std::max(FReadTimeout, 0));
    qint64 got = 0;
    while (got < n) {
        const qint64 r = port->read(reinterpret_cast<char*>(buffer) + got, n - got);
        if (r < 0)
            break;
        got += r;
        if (got >= n || deadline.hasExpired())
            break;
        if (!port->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
            // Time-out or a lost port: take what is there and stop.
            const qint64 last = port->read(reinterpret_cast<char*>(buffer) + got, n - got);
            if (last > 0)
                got += last;
            break;
        }
    }
    *bytesRead = int32_t(got);
    if (got == 0 && PortLost(*port))
        return Failed;
    return Ok;
}

int SerialBridgeLibrary::Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten)
{
    QSerialPort* port = Find(handle);
    if (!port || !buffer || !bytesWritten || n < 0)
        return Failed;
    *bytesWritten = 0;
    const qint64 queued = port->write(reinterpret_cast<const char*>(buffer), n);
    if (queued < 0)
        return Failed;
    QDeadlineTimer deadline(std::max(FWriteTimeout, 0));
    while (port->bytesToWrite() > 0) {
        if (!port->waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0))))
            break;
        if (deadline.hasExpired())
            break;
    }
    const qint64 pending = port->bytesToWrite();
    if (pending > 0)
        port->clear(QSerialPort::Output); // what missed the time-out must not go out later
    *bytesWritten = int32_t(std::max<qint64>(queued - pending, 0));
    if (queued > 0 && pending >= queued && PortLost(*port))
        return Failed;
    return Ok;
}

int SerialBridgeLibrary::FlushBuffers(int32_t handle, int tx, int rx)
{
    QSerialPort* port = Find(handle);
    if (!port)
        return Failed;
    QSerialPort::Directions directions;
    if (tx)
        directions |= QSerialPort::Output;
    if (rx)
        directions |= QSerialPort::Input;
    if (directions)
        port->clear(directions);
    return Ok;
}

int SerialBridgeLibrary::SetTimeouts(int readTimeoutMs, int writeTimeoutMs)
{
    FReadTimeout = readTimeoutMs;
    FWriteTimeout = writeTimeoutMs;
    return Ok;
}

int SerialBridgeLibrary::SetBaudRate(int32_t handle, int32_t bitRate)
{
    QSerialPort* port = Find(handle);
    if (!port || bitRate <= 0)
        return Failed;
    return port->setBaudRate(bitRate) ? Ok : Failed;
}

int SerialBridgeLibrary::SetLineControl(int32_t handle, uint16_t word)
{
    QSerialPort* port = Find(handle);
    if (!port)
        return Failed;
    const int stopCode = word & 0x0F;
    const int parityCode = (word >> 4) & 0x0F;
    const int dataBits = word >> 8;

    QSerialPort::StopBits stop;
    switch (stopCode) {
    case 0: stop = QSerialPort::OneStop; break;
    case 1: stop = QSerialPort::OneAndHalfStop; break;
    case 2: stop = QSerialPort::TwoStop; break;
    default: return Failed;
    }
    QSerialPort::Parity parity;
    switch (parityCode) {
    case 0: parity = QSerialPort::NoParity; break;
    case 1: parity = QSerialPort::OddParity; break;
    case 2: parity = QSerialPort::EvenParity; break;
    case 3: parity = QSerialPort::MarkParity; break;
    case 4: parity = QSerialPort::SpaceParity; break;
    default: return Failed;
    }
    if (dataBits < 5 || dataBits > 8)
        return Failed;
    const bool ok = port->setDataBits(QSerialPort::DataBits(dataBits)) && port->setParity(parity)
        && port->setStopBits(stop);
    return ok ? Ok : Failed;
}

int SerialBridgeLibrary::SetFlowControl(int32_t handle, int cts, int rts, int dtr, int, int, int xonXoff)
{
    QSerialPort* port = Find(handle);
    if (!port)
        return Failed;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (xonXoff != 0)
        flow = QSerialPort::SoftwareControl;
    else if (cts == 1)
        flow = QSerialPort::HardwareControl;
    if (!port->setFlowControl(flow))
        return Failed;
    // Lines held at a level are set; a line without modem lines (a pseudo-terminal) refuses,
    // which costs the data nothing. Code 2 leaves the line as the driver keeps it.
    if (flow != QSerialPort::HardwareControl && (rts == 0 || rts == 1))
        port->setRequestToSend(rts == 1);
    if (dtr == 0 || dtr == 1)
        port->setDataTerminalReady(dtr == 1);
    return Ok;
}
