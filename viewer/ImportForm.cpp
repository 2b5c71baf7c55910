#include "viewer/ImportForm.h"

#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/GlobalDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

TImportForm::TImportForm(QWidget* parent, const QString& name, Qt::WindowFlags flags, const char* choiceName,
                         int dataInterval, const QString& failureCheck)
    : TForm(parent, name, QStringLiteral("Import"), flags)
    , FFailureCheck(failureCheck)
{
    setModal(true);
    FixedLayout(379, 110);

    StatusL = Place(new QLabel(this), "StatusL", 14, 10, 350, 16);

    ProgressBar = Place(new QProgressBar(this), "ProgressBar", 14, 32, 350, 18);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    FChoiceCB = Place(new QComboBox(this), choiceName, 14, 66, 318, 22);
    FChoiceCB->setCursor(Qt::PointingHandCursor);
    QPalette cream = FChoiceCB->palette();
    cream.setColor(QPalette::Base, ColorFromBGR(0xF0FBFF));
    cream.setColor(QPalette::Button, ColorFromBGR(0xF0FBFF));
    FChoiceCB->setPalette(cream);

    RetrySB = Place(new QToolButton(this), "RetrySB", 340, 64, 24, 24);
    RetrySB->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    RetrySB->setToolTip(QStringLiteral("Retry"));
    RetrySB->setCursor(Qt::PointingHandCursor);
    RetrySB->setFocusPolicy(Qt::NoFocus);
    connect(RetrySB, &QToolButton::clicked, this, &TImportForm::RetrySBClick);

    FlowControl = new QTimer(this);
    FlowControl->setObjectName(QStringLiteral("FlowControl"));
    FlowControl->setInterval(3000);
    connect(FlowControl, &QTimer::timeout, this, &TImportForm::FlowControlTimer);

    DataTimer = new QTimer(this);
    DataTimer->setObjectName(QStringLiteral("DataTimer"));
    DataTimer->setInterval(dataInterval);
    connect(DataTimer, &QTimer::timeout, this, &TImportForm::DataTimerTimer);

    // The form sees keys before its controls.
    PreviewKeys(FChoiceCB);
    PreviewKeys(RetrySB);
}

TImportForm::~TImportForm()
{
    DataTimer->stop();
    FlowControl->stop();
    RestoreCursor();
}

QString TImportForm::ImportFileName()
{
    return LastImportPath(ProgramFolder(), GlobalDlg && GlobalDlg->DataFolderOK);
}

void TImportForm::FormKeyDown(QKeyEvent* event)
{
    EnterRunsEscapeCloses(event, [this] {
        if (RetrySB->isEnabled())
            RetrySB->click();
    });
}

void TImportForm::FlowControlTimer()
{
    const TWatchdog result = WatchdogTick();
    if (result == TWatchdog::Alive)
        return;
    Finish();
    if (result == TWatchdog::Interrupted) {
        Msg::Error(QStringLiteral("Datastream interrupted"), this);
        StatusL->setText(QStringLiteral("Failure! The datastream was interrupted, retry to import."));
    } else {
        Msg::Error(QStringLiteral("Device not found!"), this);
        StatusL->setText(FFailureCheck);
    }
}

void TImportForm::Finish()
{
    DataTimer->stop();
    FlowControl->stop();
    const TImportSave saved = FinishSession(ImportFileName());
    EnableChoice();
    // The user reads the message with the normal cursor.
    RestoreCursor();
    // A completed transfer counts only once its file is written: an older "Last Import.zvr"
    // must never be loaded as this import.
    if (saved == TImportSave::Failed && ImportFailed == 0) {
        ImportFailed = 1;
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    }
}

void TImportForm::RetrySBClick()
{
    FChoiceCB->setEnabled(false);
    RetrySB->setEnabled(false);
    Connect();
}
