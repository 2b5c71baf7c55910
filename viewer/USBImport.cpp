#include "viewer/USBImport.h"

#include "devicelink/Usbsupport.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "runs/GlobalDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

TUSBImportDlg* USBImportDlg = nullptr;

namespace {

const QString FailureCheck = QStringLiteral("Failure! Check connection and/or select alternative device and retry.");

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

QString ImportFileName()
{
    return LastImportPath(ProgramFolder(), GlobalDlg && GlobalDlg->DataFolderOK);
}

} // namespace

TUSBImportDlg::TUSBImportDlg(QWidget* parent)
    : TForm(parent, QStringLiteral("USBImportDlg"), QStringLiteral("Import"), DialogBorder)
{
    setModal(true);
    FixedLayout(379, 110);

    StatusL = Place(new QLabel(this), "StatusL", 14, 10, 350, 16);

    ProgressBar = Place(new QProgressBar(this), "ProgressBar", 14, 32, 350, 18);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    DeviceCB = Place(new QComboBox(this), "DeviceCB", 14, 66, 318, 22);
    DeviceCB->setCursor(Qt::PointingHandCursor);
    QPalette cream = DeviceCB->palette();
    cream.setColor(QPalette::Base, ColorFromBGR(0xF0FBFF));
    cream.setColor(QPalette::Button, ColorFromBGR(0xF0FBFF));
    DeviceCB->setPalette(cream);

    RetrySB = Place(new QToolButton(this), "RetrySB", 340, 64, 24, 24);
    RetrySB->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    RetrySB->setToolTip(QStringLiteral("Retry"));
    RetrySB->setCursor(Qt::PointingHandCursor);
    RetrySB->setFocusPolicy(Qt::NoFocus);
    connect(RetrySB, &QToolButton::clicked, this, &TUSBImportDlg::RetrySBClick);

    FlowControl = new QTimer(this);
    FlowControl->setObjectName(QStringLiteral("FlowControl"));
    FlowControl->setInterval(3000);
    connect(FlowControl, &QTimer::timeout, this, &TUSBImportDlg::FlowControlTimer);

    DataTimer = new QTimer(this);
    DataTimer->setObjectName(QStringLiteral("DataTimer"));
    DataTimer->setInterval(1);
    connect(DataTimer, &QTimer::timeout, this, &TUSBImportDlg::DataTimerTimer);

    // The form sees keys before its controls.
    PreviewKeys(DeviceCB);
    PreviewKeys(RetrySB);
}

TUSBImportDlg::~TUSBImportDlg()
{
    DataTimer->stop();
    FlowControl->stop();
    RestoreCursor();
}

void TUSBImportDlg::FormKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (RetrySB->isEnabled())
            RetrySB->click();
        return;
    case Qt::Key_Escape:
        event->accept();
        reject();
        return;
    default:
        event->ignore();
    }
}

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
        StatusL->setText(FailureCheck);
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

void TUSBImportDlg::FlowControlTimer()
{
    const auto result = FSession.Watchdog();
    if (result == TUSBImportSession::WatchdogResult::Alive)
        return;
    Finish();
    if (result == TUSBImportSession::WatchdogResult::Interrupted) {
        Msg::Error(QStringLiteral("Datastream interrupted"), this);
        StatusL->setText(QStringLiteral("Failure! The datastream was interrupted, retry to import."));
    } else {
        Msg::Error(QStringLiteral("Device not found!"), this);
        StatusL->setText(FailureCheck);
    }
}

void TUSBImportDlg::Finish()
{
    DataTimer->stop();
    FlowControl->stop();
    const TImportSave saved = FSession.Finish(ImportFileName());
    // A completed transfer counts only once its file is written: an older "Last Import.zvr"
    // must never be loaded as this import.
    if (saved == TImportSave::Failed && ImportFailed == 0) {
        ImportFailed = 1;
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    }
    DeviceCB->setEnabled(DeviceCB->count() >= 1);
    RetrySB->setEnabled(DeviceCB->isEnabled());
    RestoreCursor();
}

void TUSBImportDlg::RetrySBClick()
{
    DeviceCB->setEnabled(false);
    RetrySB->setEnabled(false);
    Connect();
}
