#include "devicelink/Communication.h"

#include "framework/Ansi.h"

namespace {
QString Hex4(uint16_t value)
{
    return QString::asprintf("%04X", unsigned(value));
}
} // namespace

QString ControllerName(uint16_t controllerId)
{
    switch (controllerId) {
    case 0x1400: return QStringLiteral("AtMega8");
    case 0x1401: return QStringLiteral("AtMega16");
    case 0x1402: return QStringLiteral("AtMega32");
    default: return QStringLiteral("Unknown");
    }
}

QString TDeviceInfo::SerialNumberText() const { return QString::number(SerialNumber); }
QString TDeviceInfo::ControllerText() const { return ControllerName(ControllerId); }
QString TDeviceInfo::BootMagicText() const { return Hex4(BootMagic); }
QString TDeviceInfo::AppMagicText() const { return Hex4(AppMagic); }
QString TDeviceInfo::ControllerIdentText() const { return QString::number(ControllerIdent); }

QString TDeviceInfo::BootVersionText() const
{
    return QString::number(BootVersionHigh) + QLatin1Char('.') + QString::number(BootVersionLow);
}

QString TDeviceInfo::AppVersionText() const
{
    return QString::number(AppVersionHigh) + QLatin1Char('.') + QString::number(AppVersionLow);
}

QString TDeviceInfo::DeviceNameText() const
{
    // The record's last byte is always cleared after reading, so the name has 15 characters.
    return Ansi::ReadField(DeviceName, sizeof DeviceName - 1);
}
