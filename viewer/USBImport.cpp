#include "viewer/USBImport.h"

#include "devicelink/Usbsupport.h"
#include "framework/ui/MessageBox.h"
#include "runs/GlobalDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

TUSBImportDlg* USBImportDlg = nullptr;

namespace {

TUSBImportSettings CurrentSettings()
{
    TUSBImportSettings s;
    if (GlobalDlg && GlobalDlg->Options) {
        s.BootLoaderSpeed = GlobalDlg->Options->BootLoaderSpeed;
        s.TransmissionSpeed = GlobalDlg->Options->TransmissionSpeed;
        s.Segments = GlobalDlg->Options->Segments;
    }
    return s;
}

} // namespace

TUSBImportDlg::TUSBImportDlg(QWidget* parent)
    : TImportSessionForm(parent, QStringLiteral("USBImportDlg"), DialogBorder, "DeviceCB", 1,
                         QStringLiteral("Failure! Check connection and/or select alternative device and retry."))
    , DeviceCB(ChoiceCB())
{
}

TUSBImportDlg::~TUSBImportDlg() = default;

void TUSBImportDlg::FormShow()
{
    ImportFailed = 1;
    DeviceCB->clear();
    FDevices = std::make_unique<TUSBDevices>();
    FSession.SetDevices(FDevices.get());
    const int n = FDevices->Enumerate();
    for (int i = 0; i < n; ++i)
        DeviceCB->addItem(FDevices->GetDescription(i));
    DeviceCB->setCurrentIndex(n >= 1 ? 0 : -1);
    DeviceCB->setEnabled(n >= 1);
    RetrySB->setEnabled(n >= 1);
    if (n < 1) {
        StatusL->setText(QStringLiteral("No devices detected."));
        return;
    }
    Connect();
}

void TUSBImportDlg::FormHide()
{
    Finish();
    FSession.SetDevices(nullptr);
    FDevices.reset();
}

void TUSBImportDlg::Connect()
{
    ShowHourglass();
    DeviceCB->setEnabled(false);
    RetrySB->setEnabled(false);
    StatusL->setText(QStringLiteral("Connecting to device..."));
    SetProgress(ProgressBar, 0);
    ImportFailed = 1;

    const auto result = FSession.Connect(DeviceCB->currentIndex(), CurrentSettings());
    if (result == TUSBImportSession::ConnectResult::ConnectionFailure) {
        RestoreCursor();
        Finish();
        Msg::Error(QStringLiteral("Connection failure!"), this);
        StatusL->setText(FailureCheck());
        return;
    }
    StatusL->setText(QStringLiteral("Reading data..."));
    if (result == TUSBImportSession::ConnectResult::StorageEmpty) {
        RestoreCursor();
        Finish();
        Msg::Error(QStringLiteral("Data storage empty!"), this);
        StatusL->setText(QStringLiteral("Failure! Data storage empty."));
        return;
    }
    FlowControl->start();
    DataTimer->start();
}

void TUSBImportDlg::DataTimerTimer()
{
    DataTimer->stop();
    const auto result = FSession.ReadBlock();
    if (result == TUSBImportSession::BlockResult::Bad)
        return; // the watchdog ends the transfer
    SetProgress(ProgressBar, FSession.Progress());
    if (result == TUSBImportSession::BlockResult::Complete) {
        ImportFailed = 0;
        // Hiding runs FormHide, which writes the file, at once.
        accept();
        return;
    }
    DataTimer->start();
}

void TUSBImportDlg::EnableChoice()
{
    DeviceCB->setEnabled(DeviceCB->count() >= 1);
    RetrySB->setEnabled(DeviceCB->isEnabled());
}
