#include "viewer/RS232Kalvo.h"

#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "runs/GlobalDlg.h"
#include "viewer/core/LoggerPort.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>

TRS232KalvoDlg* RS232KalvoDlg = nullptr;

namespace {

const QString FailureCheck = QStringLiteral("Failure! Check connection and/or select alternative COM-Port and retry.");

TRS232ImportSettings CurrentSettings()
{
    TRS232ImportSettings s;
    if (GlobalDlg && GlobalDlg->Options) {
        s.Delay = GlobalDlg->Options->Delay;
        s.Segments = GlobalDlg->Options->Segments;
    }
    return s;
}

QString ImportFileName()
{
    return LastImportPath(ProgramFolder(), GlobalDlg && GlobalDlg->DataFolderOK);
}

} // namespace

TRS232KalvoDlg::TRS232KalvoDlg(QWidget* parent)
    : TForm(parent, QStringLiteral("RS232KalvoDlg"), QStringLiteral("Import"), DialogBorder | Qt::WindowStaysOnTopHint)
    , nrComm(std::make_unique<TSerialLoggerPort>())
    , Sleep([](int ms) { QThread::msleep(ulong(ms)); })
    , PortList(LoggerPortList)
    , FSession(nullptr, [this](int ms) {
        if (Sleep)
            Sleep(ms);
    })
{
    setModal(true);
    FixedLayout(379, 110);

    StatusL = Place(new QLabel(this), "StatusL", 14, 10, 350, 16);

    PortCB = Place(new QComboBox(this), "PortCB", 14, 66, 318, 22);
    PortCB->setCursor(Qt::PointingHandCursor);
    QPalette cream = PortCB->palette();
    cream.setColor(QPalette::Base, ColorFromBGR(0xF0FBFF));
    cream.setColor(QPalette::Button, ColorFromBGR(0xF0FBFF));
    PortCB->setPalette(cream);
    // Only a choice of the user's is a change.
    connect(PortCB, &QComboBox::activated, this, &TRS232KalvoDlg::PortCBChange);

    ProgressBar = Place(new QProgressBar(this), "ProgressBar", 14, 32, 350, 18);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    RetrySB = Place(new QToolButton(this), "RetrySB", 340, 64, 24, 24);
    RetrySB->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    RetrySB->setToolTip(QStringLiteral("Retry"));
    RetrySB->setCursor(Qt::PointingHandCursor);
    RetrySB->setFocusPolicy(Qt::NoFocus);
    connect(RetrySB, &QToolButton::clicked, this, &TRS232KalvoDlg::RetrySBClick);

    FlowControl = new QTimer(this);
    FlowControl->setObjectName(QStringLiteral("FlowControl"));
    FlowControl->setInterval(3000);
    connect(FlowControl, &QTimer::timeout, this, &TRS232KalvoDlg::FlowControlTimer);

    DataTimer = new QTimer(this);
    DataTimer->setObjectName(QStringLiteral("DataTimer"));
    DataTimer->setInterval(HeaderPollInterval);
    connect(DataTimer, &QTimer::timeout, this, &TRS232KalvoDlg::DataTimerTimer);

    PreviewKeys(PortCB);
    PreviewKeys(RetrySB);
}

TRS232KalvoDlg::~TRS232KalvoDlg()
{
    DataTimer->stop();
    FlowControl->stop();
    if (nrComm)
        nrComm->Close();
    RestoreCursor();
}

void TRS232KalvoDlg::FormKeyDown(QKeyEvent* event)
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

void TRS232KalvoDlg::FormShow()
{
    ImportFailed = 1;
    PortCB->clear();
    FPortList = PortList ? PortList() : QStringList();
    if (!FPortList.isEmpty()) {
        PortCB->addItems(FPortList);
        const QString wanted = GlobalDlg && GlobalDlg->Options ? GlobalDlg->Options->COMPort : QString();
        int chosen = 0;
        for (int i = 0; i < FPortList.size(); ++i)
            if (FPortList[i].compare(wanted, Qt::CaseInsensitive) == 0) {
                chosen = i;
                break;
            }
        PortCB->setCurrentIndex(chosen);
    } else {
        PortCB->setCurrentIndex(-1);
    }
    PortCB->setEnabled(PortCB->currentIndex() < 0);
    RetrySB->setEnabled(PortCB->isEnabled() && !FPortList.isEmpty());
    if (PortCB->currentIndex() >= 0)
        Connect();
    else
        StatusL->setText(QStringLiteral("No ports available."));
}

void TRS232KalvoDlg::FormHide()
{
    Finish();
    FPortList.clear();
}

void TRS232KalvoDlg::Connect()
{
    ShowHourglass();
    StatusL->setText(QStringLiteral("Connecting to device..."));
    SetProgress(ProgressBar, 0);
    FSession.SetPort(nrComm.get());
    if (!FSession.Connect(PortCB->currentText(), CurrentSettings())) {
        RestoreCursor();
        Finish();
        Msg::Error(QStringLiteral("Port unavailable!"), this);
        StatusL->setText(FailureCheck);
        return;
    }
    ImportFailed = 1;
    FlowControl->start();
    DataTimer->start();
}

void TRS232KalvoDlg::DataTimerTimer()
{
    const bool header = FSession.FAwaitHeader;
    switch (FSession.Poll()) {
    case TRS232ImportSession::PollResult::Waiting:
    case TRS232ImportSession::PollResult::HeaderSkipped:
        return;
    case TRS232ImportSession::PollResult::Empty:
        reject();
        return;
    case TRS232ImportSession::PollResult::Complete:
        ImportFailed = 0;
        // Hiding runs FormHide, which writes the file, at once.
        accept();
        return;
    case TRS232ImportSession::PollResult::Reading:
        break;
    }
    if (header)
        StatusL->setText(QStringLiteral("Reading data..."));
    else
        SetProgress(ProgressBar, FSession.Progress());
    DataTimer->setInterval(BlockPollInterval);
    DataTimer->start();
}

void TRS232KalvoDlg::FlowControlTimer()
{
    const auto result = FSession.Watchdog();
    if (result == TRS232ImportSession::WatchdogResult::Alive)
        return;
    Finish();
    if (result == TRS232ImportSession::WatchdogResult::Interrupted) {
        Msg::Error(QStringLiteral("Datastream interrupted"), this);
        StatusL->setText(QStringLiteral("Failure! The datastream was interrupted, retry to import."));
    } else {
        Msg::Error(QStringLiteral("Device not found!"), this);
        StatusL->setText(FailureCheck);
    }
}

void TRS232KalvoDlg::Finish()
{
    DataTimer->stop();
    FlowControl->stop();
    const TImportSave saved = FSession.Finish(ImportFileName());
    // A completed transfer counts only once its file is written.
    if (saved == TImportSave::Failed && ImportFailed == 0) {
        ImportFailed = 1;
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    }
    PortCB->setEnabled(true);
    RetrySB->setEnabled(!FPortList.isEmpty());
    RestoreCursor();
}

void TRS232KalvoDlg::PortCBChange(int index)
{
    if (!GlobalDlg || !GlobalDlg->Options || index < 0)
        return;
    GlobalDlg->Options->COMPort = PortCB->itemText(index);
    GlobalDlg->Options->Save();
}

void TRS232KalvoDlg::RetrySBClick()
{
    PortCB->setEnabled(false);
    RetrySB->setEnabled(false);
    Connect();
}
