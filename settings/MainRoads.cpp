// The settings window's device roads: import, export, firmware update, device changes, the
// info dialog and the end of the exchange at closing. The roads themselves are
// settings/core/DeviceRoads; this file gives them the window's questions, texts and windows.
#include "settings/Main.h"

#include "devicelink/ui/Bootloader.h"
#include "devicelink/DeviceWatcher.h"
#include "devicelink/Usbsupport.h"
#include "devicelink/ui/Wait.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "settings/Info2.h"
#include "settings/StatusBar.h"
#include "settings/ZandrelWindows.h"
#include "settings/core/DeviceRoads.h"
#include "settings/core/Options.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <vector>

namespace {

class TMainRoadHost : public TRoadHost {
public:
    explicit TMainRoadHost(TMainDlg& window) : FWindow(window) {}

    bool Confirm(const QString& question) override
    {
        return Msg::MessageDlg(question, Msg::DialogKind::Confirmation, Msg::Buttons::YesNo, &FWindow) == Msg::Yes;
    }
    void Error(const QString& message) override
    {
        Msg::MessageDlg(message, Msg::DialogKind::Error, Msg::Buttons::Ok, &FWindow);
    }
    bool SaveSettings() override
    {
        // The save road clears the flag exactly when the file was written.
        FWindow.SaveBClick();
        return !FWindow.FModified;
    }
    TSettingsControls Controls() const override { return FWindow.Controls(); }
    bool ShowImage(const TEEPromImage&) override { return FWindow.ImageToControls(); }
    void ShowStatus(const TConnectionStatus& status) override
    {
        TStatusBar* bar = FWindow.StatusBar;
        for (int panel : {1, 2, 3, 0})
            bar->SetPanelText(panel, status.Panels[size_t(panel)]);
        bar->repaint();
    }
    bool WaitForDevice(TUSBDevices& devices, int speedCode) override
    {
        if (!BootloaderDlg)
            return false;
        BootloaderDlg->SetDevice(&devices, speedCode, true);
        return BootloaderDlg->exec() == QDialog::Accepted;
    }
    bool ChooseFirmware(QString* path) override
    {
        // Opens where the last update came from, at first in the program folder.
        QFileDialog* dialog = FWindow.LoadFlashDlg;
        dialog->setDirectory(FFirmwareFolder.isEmpty() ? ProgramFolder() : FFirmwareFolder);
        dialog->selectFile(QString());
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return false;
        *path = dialog->selectedFiles().constFirst();
        FFirmwareFolder = QFileInfo(*path).absolutePath();
        return true;
    }
    void ProgressShow(const QString& text) override
    {
        if (!WaitDlg)
            return;
        WaitDlg->ProgressBar->setRange(0, 0);
        WaitDlg->ProgressBar->setValue(0);
        WaitDlg->TextL->setText(text);
        WaitDlg->show();
        WaitDlg->repaint();
    }
    void Progress(int index, int count) override
    {
        FWindow.Dispatch(WM_FLASHPROGRESS, quintptr(index), qintptr(count));
    }
    void ProgressHide() override
    {
        if (WaitDlg)
            WaitDlg->hide();
    }
    void BeginBusy() override { FHourglasses.push_back(std::make_unique<THourglass>()); }
    void EndBusy() override
    {
        if (!FHourglasses.empty())
            FHourglasses.pop_back();
    }
    void Repaint() override { FWindow.repaint(); }

private:
    TMainDlg& FWindow;
    std::vector<std::unique_ptr<THourglass>> FHourglasses;
    QString FFirmwareFolder;
};

} // namespace

void TMainDlg::ConnectRoads()
{
    connect(ImportB, &QToolButton::clicked, this, &TMainDlg::ImportBClick);
    connect(ExportB, &QToolButton::clicked, this, &TMainDlg::ExportBClick);
    connect(UpdateB, &QToolButton::clicked, this, &TMainDlg::UpdateBClick);
    connect(InfoB, &QToolButton::clicked, this, &TMainDlg::InfoBClick);

    FDeviceWatcher = new TDeviceWatcher(this);
    FDeviceWatcher->setObjectName(QStringLiteral("DeviceWatcher"));
    connect(FDeviceWatcher, &TDeviceWatcher::DevicesChanged, this,
        [this] { Dispatch(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0); });
    FDeviceWatcher->Start();
}

TDeviceRoads& TMainDlg::Roads()
{
    if (!FRoads) {
        FRoadHost = std::make_unique<TMainRoadHost>(*this);
        FRoads = std::make_unique<TDeviceRoads>(*FRoadHost,
            TRoadState{*FDevices, FEEProm, FEEPromComplete, FConnectState, FModified, FOptions->FBootLoaderSpeed});
    }
    return *FRoads;
}

void TMainDlg::ImportBClick()
{
    // The button's import is the user's: it asks and shows its messages. The roads run the
    // silent one themselves.
    Roads().Import(true);
}

void TMainDlg::ExportBClick()
{
    Roads().Export();
}

void TMainDlg::UpdateBClick()
{
    Roads().Update();
}

void TMainDlg::InfoBClick()
{
    auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
    if (!info)
        return;
    info->FDevices = FDevices.get();
    info->exec();
}

void TMainDlg::FormClose()
{
    // Reaches the controller only while slot 0 is open; a failure changes nothing.
    Roads().Close();
}

void TMainDlg::WMDeviceChange(quintptr wParam)
{
    if (wParam == DBT_DEVNODES_CHANGED)
        Roads().DeviceChanged();
}

void TMainDlg::WMFlashProgress(quintptr wParam, qintptr lParam)
{
    if (!WaitDlg)
        return;
    WaitDlg->ProgressBar->setMaximum(int(lParam));
    WaitDlg->ProgressBar->setValue(int(wParam));
    WaitDlg->ProgressBar->repaint();
}
