// The settings window's device roads: import, export, firmware update, device changes, the
// info dialog and the end of the exchange at closing.
#include "settings/Main.h"

#include "devicelink/Usbsupport.h"
#include "settings/ZandrelWindows.h"

#include <QDialog>
#include <QToolButton>

void TMainDlg::ConnectRoads()
{
    connect(ImportB, &QToolButton::clicked, this, [this] { ImportBClick(ImportB); });
    connect(ExportB, &QToolButton::clicked, this, &TMainDlg::ExportBClick);
    connect(UpdateB, &QToolButton::clicked, this, &TMainDlg::UpdateBClick);
    connect(InfoB, &QToolButton::clicked, this, &TMainDlg::InfoBClick);
}

void TMainDlg::ImportBClick(QObject* Sender)
{
    Q_UNUSED(Sender);
}

void TMainDlg::ExportBClick()
{
}

void TMainDlg::UpdateBClick()
{
}

void TMainDlg::InfoBClick()
{
    if (QDialog* info = ZandrelWindows::Info2Window())
        info->exec();
}

void TMainDlg::FormClose()
{
    // Reaches the controller only while slot 0 is open; a failure changes nothing.
    FDevices->RunCommand(0, 'd', nullptr, nullptr);
}

void TMainDlg::WMDeviceChange(quintptr wParam)
{
    Q_UNUSED(wParam);
}

void TMainDlg::WMFlashProgress(quintptr wParam, qintptr lParam)
{
    Q_UNUSED(wParam);
    Q_UNUSED(lParam);
}
