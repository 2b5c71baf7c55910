#include "viewer/RS232Kalvo.h"

#include "framework/ui/MessageBox.h"
#include "runs/GlobalDlg.h"
#include "viewer/core/LoggerPort.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

TRS232KalvoDlg* RS232KalvoDlg = nullptr;

namespace {

TRS232ImportSettings CurrentSettings()
{
    TRS232ImportSettings s;
    if (GlobalDlg && GlobalDlg->Options) {
        s.Delay = GlobalDlg->Options->Delay;
        s.Segments = GlobalDlg->Options->Segments;
    }
    return s;
}

} // namespace

TRS232KalvoDlg::TRS232KalvoDlg(QWidget* parent)
    : TImportSessionForm(parent, QStringLiteral("RS232KalvoDlg"), DialogBorder | Qt::WindowStaysOnTopHint, "PortCB",
                         HeaderPollInterval,
                         QStringLiteral("Failure! Check connection and/or select alternative COM-Port and retry."),
                         nullptr,
                         [this](int ms) {
                             // The pause before each 'D' blocks the window: show first what it
                             // waits for.
                             if (!FSession.FAwaitHeader)
                                 ShowReading();
                             // Read at each pause: tests swap Sleep after construction.
                             if (Sleep)
                                 Sleep(ms);
                         })
    , PortCB(ChoiceCB())
    , nrComm(std::make_unique<TSerialLoggerPort>())
    , Sleep([](int ms) { QThread::msleep(ulong(ms)); })
    , PortList(LoggerPortList)
{
    // Only a choice of the user's is a change.
    connect(PortCB, &QComboBox::activated, this, &TRS232KalvoDlg::PortCBChange);
}

TRS232KalvoDlg::~TRS232KalvoDlg()
{
    DataTimer->stop();
    FlowControl->stop();
    if (nrComm)
        nrComm->Close();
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
        StatusL->setText(FailureCheck());
        return;
    }
    ImportFailed = 1;
    FlowControl->start();
    DataTimer->start();
}

void TRS232KalvoDlg::DataTimerTimer()
{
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
    ShowReading();
    DataTimer->setInterval(BlockPollInterval);
    DataTimer->start();
}

void TRS232KalvoDlg::ShowReading()
{
    const QString reading = QStringLiteral("Reading data...");
    if (StatusL->text() != reading) {
        StatusL->setText(reading);
        StatusL->repaint();
    }
    SetProgress(ProgressBar, FSession.Progress());
}

void TRS232KalvoDlg::EnableChoice()
{
    PortCB->setEnabled(true);
    RetrySB->setEnabled(!FPortList.isEmpty());
}

void TRS232KalvoDlg::PortCBChange(int index)
{
    if (!GlobalDlg || !GlobalDlg->Options || index < 0)
        return;
    GlobalDlg->Options->COMPort = PortCB->itemText(index);
    GlobalDlg->Options->Save();
}
