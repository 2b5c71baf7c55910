#include "devicelink/DeviceWatcher.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTimer>

TDeviceWatcher::TDeviceWatcher(QObject* parent, PortLister lister, std::unique_ptr<TDeviceEventSource> source)
    : QObject(parent)
    , FLister(lister ? std::move(lister) : PortLister(&TDeviceWatcher::CurrentPorts))
    , FSource(std::move(source))
    , FTimer(new QTimer(this))
{
    FTimer->setInterval(PollIntervalMs);
    connect(FTimer, &QTimer::timeout, this, &TDeviceWatcher::Poll);
}

TDeviceWatcher::~TDeviceWatcher() = default;

QStringList TDeviceWatcher::CurrentPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    const QString extra = qEnvironmentVariable("DRAVELMONT_PORTS");
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QFileInfo::exists(path))
            ports << path;
    ports.sort();
    ports.removeDuplicates();
    return ports;
}

void TDeviceWatcher::Start()
{
    FLast = FLister();
    if (FSource && !FSourceStarted)
        FSourceStarted = FSource->Start(this, [this] { OnSystemEvent(); });
    FTimer->start();
}

void TDeviceWatcher::Stop()
{
    FTimer->stop();
}

void TDeviceWatcher::Poll()
{
    QStringList now = FLister();
    if (now == FLast)
        return;
    FLast = std::move(now);
    emit DevicesChanged();
}

void TDeviceWatcher::OnSystemEvent()
{
    if (!FTimer->isActive())
        return;
    // The event may come before the port list shows the change; the poll still sees it.
    FLast = FLister();
    emit DevicesChanged();
}

#ifndef DRAVELMONT_HAVE_UDEV
std::unique_ptr<TDeviceEventSource> SystemDeviceEventSource()
{
    return nullptr;
}
#endif
