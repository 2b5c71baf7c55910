#include "settings/Main.h"

#include "chart/RChart.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/Usbsupport.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "framework/Mnemonic.h"
#include "framework/ui/Components.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "settings/core/DeviceRoads.h"
#include "settings/core/EEPromTransfer.h"
#include "settings/core/Options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

TMainDlg* MainDlg = nullptr;

namespace {

constexpr int kButtonPanelHeight = 44;
constexpr int kStatusBarHeight = 19;
constexpr uint32_t kCream = 0xF0FBFF;
constexpr uint32_t kLampGreen = 0x008000;
constexpr uint32_t kLampRed = 0x0000FF;
const QString kDataFilter = QStringLiteral("Data files (*.dev)");

using Components::Make;
using Components::ToolBarButton;

// A label at its place of the design, as wide as its text or as asked.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top, int width = -1)
{
    QLabel* l = Make<QLabel>(parent, name);
    l->setText(text);
    l->adjustSize();
    l->move(left, top);
    if (width > 0)
        l->resize(width, l->height());
    return l;
}

// A read-out right-aligned to end at right, with its unit behind it.
QLabel* Readout(QWidget* parent, const char* name, int right, int top)
{
    QLabel* l = Label(parent, name, QStringLiteral("n/a"), right - 60, top, 60);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QFileDialog* DataDialog(QWidget* parent, const char* name, const QString& title, QFileDialog::AcceptMode mode)
{
    QFileDialog* d = Make<QFileDialog>(parent, name);
    d->setWindowTitle(title);
    d->setNameFilter(kDataFilter);
    d->setDefaultSuffix(QStringLiteral("dev"));
    d->setAcceptMode(mode);
    // The platform's own dialog would not carry the object name (and tests drive this one).
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return d;
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

TMainDlg::TMainDlg(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("MainDlg"));
    setWindowTitle(QStringLiteral("Zandrel"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    resize(559, 242);
    setFixedHeight(242);

    // Tool bar.
    ButtonPanel1 = Make<QWidget>(this, "ButtonPanel1");
    ButtonPanel1->setAutoFillBackground(true);
    auto button = [this](const char* name, const char* caption, const char* hint, QStyle::StandardPixmap glyph) {
        QToolButton* b = ToolBarButton(Make<QToolButton>(ButtonPanel1, name), caption, hint, glyph);
        b->resize(50, kButtonPanelHeight);
        return b;
    };
    LoadB = button("LoadB", "&Load", "Load settings", QStyle::SP_DialogOpenButton);
    SaveB = button("SaveB", "&Save", "Save settings", QStyle::SP_DialogSaveButton);
    ImportB = button("ImportB", "&Import", "Read settings from device", QStyle::SP_ArrowDown);
    ExportB = button("ExportB", "&Export", "Write settings to device", QStyle::SP_ArrowUp);
    UpdateB = button("UpdateB", "&Update", "Update device firmware", QStyle::SP_BrowserReload);
    InfoB = button("InfoB", "In&fo", "Show application info", QStyle::SP_MessageBoxInformation);
    QuitB = button("QuitB", "&Quit", "Quit application", QStyle::SP_DialogCloseButton);

    // Banner.
    AdPB = Make<QWidget>(ButtonPanel1, "AdPB");
    AdPB->setCursor(Qt::PointingHandCursor);
    AdPB->setToolTip(QStringLiteral("Visit Dravelmont's Homepage"));
    SmallLogoI = Make<QLabel>(this, "SmallLogoI");
    SmallLogoI->setGeometry(0, 0, 157, 50);
    SmallLogoI->hide();
    WebL = Make<QLabel>(this, "WebL");
    WebL->hide();
    AdTimer = Make<QTimer>(this, "AdTimer");
    AdTimer->setInterval(250);

    // Settings, in rows under the tool bar.
    const int captionX = 8, editX = 112, unitX = 172, rangeX = 186, rowY = 56, rowH = 28;
    auto row = [&](int i) { return rowY + i * rowH; };
    Label(this, "BreakFreqCaptionL", QStringLiteral("Brake frequency:"), captionX, row(0) + 4);
    BreakFreqCB = Make<QComboBox>(this, "BreakFreqCB");
    for (int i = 0; i < BreakFreqCount; ++i)
        BreakFreqCB->addItem(BreakFreqItem(i));
    BreakFreqCB->setEditable(false);
    BreakFreqCB->setGeometry(editX, row(0), 56, 21);
    BreakFreqCB->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(ColorFromBGR(kCream).name()));
    // The open list draws its entries as a list does: the menu look would take the box's cream
    // for the current entry and write it in highlighted text, white on cream.
    BreakFreqCB->setItemDelegate(new QStyledItemDelegate(BreakFreqCB));
    Label(this, "BreakFreqUnitL", QStringLiteral("Hz"), unitX, row(0) + 4);

    CLimitCB = Make<QCheckBox>(this, "CLimitCB");
    CLimitCB->setText(QStringLiteral("&Current limit"));
    CLimitCB->setGeometry(captionX, row(1), 100, 21);
    CLimitE = new TSpinEdit(this, "CLimitE", CLimitRange.Min, CLimitRange.Max, CLimitRange.Step, 20);
    CLimitE->setGeometry(editX, row(1), 56, 21);
    CLimitE->setEnabled(false);
    Label(this, "CLimitUnitL", QStringLiteral("A"), unitX, row(1) + 4);
    Label(this, "CLimitRangeL", QStringLiteral("(20 - 200, step 5)"), rangeX, row(1) + 4);

    Label(this, "BreakCaptionL", QStringLiteral("Brake:"), captionX, row(2) + 4);
    BreakE = new TSpinEdit(this, "BreakE", BreakRange.Min, BreakRange.Max, BreakRange.Step, 100);
    BreakE->setGeometry(editX, row(2), 56, 21);
    Label(this, "BreakUnitL", QStringLiteral("%"), unitX, row(2) + 4);
    Label(this, "BreakRangeL", QStringLiteral("(10 - 100 %, step 5 %)"), rangeX, row(2) + 4);

    AutoBreakCB = Make<QCheckBox>(this, "AutoBreakCB");
    AutoBreakCB->setText(QStringLiteral("Auto &brake"));
    AutoBreakCB->setGeometry(captionX, row(3), 100, 21);
    AutoBreakE = new TSpinEdit(this, "AutoBreakE", AutoRange.Min, AutoRange.Max, AutoRange.Step, 5);
    AutoBreakE->setGeometry(editX, row(3), 56, 21);
    AutoBreakE->setEnabled(false);
    Label(this, "AutoBreakUnitL", QStringLiteral("%"), unitX, row(3) + 4);
    Label(this, "AutoBreakRangeL", QStringLiteral("(5 - 50 %, step 1 %)"), rangeX, row(3) + 4);

    AutoRollCB = Make<QCheckBox>(this, "AutoRollCB");
    AutoRollCB->setText(QStringLiteral("Auto &roll"));
    AutoRollCB->setGeometry(captionX, row(4), 100, 21);
    AutoRollE = new TSpinEdit(this, "AutoRollE", AutoRange.Min, AutoRange.Max, AutoRange.Step, 5);
    AutoRollE->setGeometry(editX, row(4), 56, 21);
    AutoRollE->setEnabled(false);
    Label(this, "AutoRollUnitL", QStringLiteral("%"), unitX, row(4) + 4);
    Label(this, "AutoRollRangeL", QStringLiteral("(5 - 50 %, step 1 %)"), rangeX, row(4) + 4);

    // Read-outs, in a second column.
    const int readCaptionX = 340, readRight = 470, microsX = 474;
    Label(this, "FullThrottleCaptionL", QStringLiteral("Full throttle:"), readCaptionX, row(0) + 4);
    FullThrottleL = Readout(this, "FullThrottleL", readRight, row(0) + 4);
    Label(this, "FullThrottleUnitL", QStringLiteral("\u00B5s"), microsX, row(0) + 4);
    Label(this, "NeutralCaptionL", QStringLiteral("Neutral:"), readCaptionX, row(1) + 4);
    NeutralL = Readout(this, "NeutralL", readRight, row(1) + 4);
    Label(this, "NeutralUnitL", QStringLiteral("\u00B5s"), microsX, row(1) + 4);
    Label(this, "FullBreakCaptionL", QStringLiteral("Full brake:"), readCaptionX, row(2) + 4);
    FullBreakL = Readout(this, "FullBreakL", readRight, row(2) + 4);
    Label(this, "FullBreakUnitL", QStringLiteral("\u00B5s"), microsX, row(2) + 4);
    Label(this, "UserCounterCaptionL", QStringLiteral("User Counter:"), readCaptionX, row(3) + 4);
    UserCounterL = Readout(this, "UserCounterL", readRight, row(3) + 4);

    StatusBar = new TStatusBar(this, "StatusBar", 4);
    StatusBar->SetOwnerDraw(0, true);
    StatusBar->SetPanelText(1, QStringLiteral("Connected to"));
    StatusBar->SetPanelText(2, QStringLiteral("Serial number:"));
    StatusBar->SetPanelText(3, QStringLiteral("Version:"));

    // Hidden parts: never shown by any control.
    FreqChart = new TRChart(this);
    FreqChart->setObjectName(QStringLiteral("FreqChart"));
    FreqChart->hide();
    FreqL = Make<QLabel>(this, "FreqL");
    FreqL->hide();
    FreqUnitL = Make<QLabel>(this, "FreqUnitL");
    FreqUnitL->setText(QStringLiteral("Hz"));
    FreqUnitL->hide();
    ColL = Make<QLabel>(this, "ColL");
    ColL->hide();
    TemplateSB = Make<QScrollArea>(this, "TemplateSB");
    TemplateSB->hide();
    TemplatesL = Make<QLabel>(this, "TemplatesL");
    TemplatesL->setText(QStringLiteral("Templates"));
    TemplatesL->hide();
    PrintLogoI = Make<QLabel>(this, "PrintLogoI");
    PrintLogoI->hide();

    LoadDataDlg = DataDialog(this, "LoadDataDlg", QStringLiteral("Load data file"), QFileDialog::AcceptOpen);
    SaveDataDlg = DataDialog(this, "SaveDataDlg", QStringLiteral("Save data file"), QFileDialog::AcceptSave);
    // Asking before overwriting is the save dialog's default.
    SaveDataDlg->setOption(QFileDialog::DontConfirmOverwrite, false);
    LoadFlashDlg = Make<QFileDialog>(this, "LoadFlashDlg");
    LoadFlashDlg->setWindowTitle(QStringLiteral("Load firmware update"));
    LoadFlashDlg->setNameFilter(QStringLiteral("Dravelmont firmware (*.dfw)"));
    LoadFlashDlg->setDefaultSuffix(QStringLiteral("dfw"));
    LoadFlashDlg->setFileMode(QFileDialog::ExistingFile);
    LoadFlashDlg->setOption(QFileDialog::DontUseNativeDialog);

    SplashTimer = Make<QTimer>(this, "SplashTimer");
    SplashTimer->setInterval(1000);
    SplashTimer->setSingleShot(true);

    connect(LoadB, &QToolButton::clicked, this, &TMainDlg::LoadBClick);
    connect(SaveB, &QToolButton::clicked, this, &TMainDlg::SaveBClick);
    connect(QuitB, &QToolButton::clicked, this, &TMainDlg::QuitBClick);
    connect(CLimitCB, &QCheckBox::toggled, this, &TMainDlg::CLimitCBChange);
    // A selection by the user, also of the item already selected; one made in code is none.
    connect(BreakFreqCB, &QComboBox::activated, this, &TMainDlg::BreakFreqCBClick);
    connect(CLimitE, &QSpinBox::valueChanged, this, &TMainDlg::CLimitEChange);
    connect(BreakE, &QSpinBox::valueChanged, this, &TMainDlg::CLimitEChange);
    connect(AutoBreakCB, &QCheckBox::toggled, this, &TMainDlg::AutoBreakCBChange);
    connect(AutoRollCB, &QCheckBox::toggled, this, &TMainDlg::AutoRollCBChange);
    connect(StatusBar, &TStatusBar::DrawPanel, this, &TMainDlg::StatusBarOwnerDrawPanel);
    connect(SplashTimer, &QTimer::timeout, this, &TMainDlg::SplashTimerTimer);
    ConnectRoads();
    ConnectGraph();
    ConnectPrinting();

    // State: the default file names beside the program, the graph, the device list, the options.
    FDataFileName = ProgramFolder() + QStringLiteral("Noname.dev");
    FTemplateFileName = ProgramFolder() + QStringLiteral("Templates.tpl");
    CreateGraph();
    FDevices = std::make_unique<TUSBDevices>();
    FEEProm.reset();
    FOptions = std::make_unique<TZROptions>();
    FOptions->OnSaveError = [this](const QString& fileName) {
        Msg::MessageDlg(QStringLiteral("The settings file \"%1\" could not be written.\n\n"
                                       "Check that the program folder is writable.").arg(fileName),
            Msg::DialogKind::Error, Msg::Buttons::Ok, this);
    };
}

TMainDlg::~TMainDlg()
{
    DestroyGraph();
    // The device list closes every open slot; nothing is written here.
    FDevices.reset();
    FEEProm.reset();
    FOptions.reset();
}

void TMainDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TMainDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TMainDlg::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TMainDlg::Accelerator(QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::ShiftModifier;
    const QChar letter = Keys::KeyLetter(key->key());
    if (mods != Qt::NoModifier || letter.isNull())
        return false;
    for (QToolButton* b : ButtonPanel1->findChildren<QToolButton*>())
        if (b->isVisible() && b->isEnabled() && Keys::Mnemonic(b->text()) == letter) {
            b->click();
            return true;
        }
    for (QCheckBox* box : {CLimitCB, AutoBreakCB, AutoRollCB})
        if (box->isEnabled() && Keys::Mnemonic(box->text()) == letter) {
            box->setFocus();
            box->click();
            return true;
        }
    return false;
}

bool TMainDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys typed into this window's own controls: a file name typed in one of its dialogs
    // must never tick a box or press a button here.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget && widget->window() == this
        && Accelerator(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TMainDlg::keyPressEvent(QKeyEvent* event)
{
    if (!Accelerator(event))
        QWidget::keyPressEvent(event);
}

void TMainDlg::FormShow()
{
    Components::KeepHints(this);
    SetUpBanner();
    // A fixed border: the window keeps the size it is laid out for (above the smallest the
    // design allows, 200 high and the banner's name beside Quit wide). Limits below that size
    // would let the window manager resize it and put its grip row under the status bar.
    BreakFreqCB->setCurrentIndex(2);
    StatusBar->SetPanelText(1, QStringLiteral("No device."));
    AdTimer->setInterval(50);
    FConnectState = ConnectState::NoDevice;
    StatusBar->update();
    {
        // Unchecking boxes that are already unchecked changes nothing.
        const bool modified = FModified;
        AutoBreakCB->setChecked(false);
        AutoRollCB->setChecked(false);
        FModified = modified;
    }
    SplashTimer->start();
    FSelectedColumn = 0;
    SetUpGraph();
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    BreakFreqCB->setFocus();
    FormResize();
}

void TMainDlg::FormResize()
{
    // Button row: Load, Save | Import, Export, Update | Info, Quit.
    const int left = CLimitCB ? CLimitCB->x() : 8;
    LoadB->move(left, 0);
    SaveB->move(LoadB->x() + LoadB->width() + 2, 0);
    ImportB->move(SaveB->x() + SaveB->width() + 25, 0);
    ExportB->move(ImportB->x() + ImportB->width() + 2, 0);
    UpdateB->move(ExportB->x() + ExportB->width() + 2, 0);
    InfoB->move(UpdateB->x() + UpdateB->width() + 25, 0);
    QuitB->move(InfoB->x() + InfoB->width() + 2, 0);

    // Sizing the window comes back here once more when the platform has applied it.
    const int wanted = BannerTextWidth() + QuitB->x() + QuitB->width() + 25;
    if (width() != wanted)
        setFixedWidth(wanted);
    ButtonPanel1->setGeometry(0, 0, width(), kButtonPanelHeight);
    AdPB->setGeometry(QuitB->x() + QuitB->width() + 25, 0, std::max(0, width() - (QuitB->x() + QuitB->width() + 25)),
        ButtonPanel1->height());
    LayoutBanner();

    StatusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
    const QFontMetrics fm(font());
    StatusBar->SetPanelWidth(0, StatusBar->height());
    StatusBar->SetPanelWidth(1, 20 * fm.horizontalAdvance(QLatin1Char('W')));
    StatusBar->SetPanelWidth(2, fm.horizontalAdvance(QStringLiteral("Serial number:9999999999")));
    LayoutGraph();
}

void TMainDlg::SplashTimerTimer()
{
    SplashTimer->stop();
    if (SplashDlg)
        SplashDlg->hide();
    AdTimer->start();
}

void TMainDlg::QuitBClick()
{
    close();
}

void TMainDlg::StatusBarOwnerDrawPanel(TStatusBar*, int panel, QPainter& canvas, const QRect& rect)
{
    if (panel != 0)
        return;
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(ColorFromBGR(FConnectState == ConnectState::Connected ? kLampGreen : kLampRed));
    canvas.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TMainDlg::CLimitCBChange()
{
    FModified = true;
    CLimitE->setEnabled(CLimitCB->isChecked());
}

void TMainDlg::BreakFreqCBClick()
{
    FModified = true;
}

void TMainDlg::CLimitEChange()
{
    FModified = true;
}

void TMainDlg::AutoBreakCBChange()
{
    FModified = true;
    AutoBreakE->setEnabled(AutoBreakCB->isChecked());
    // Checking one box clears the other; unchecking leaves the other alone.
    if (AutoBreakCB->isChecked() && AutoRollCB->isChecked()) {
        AutoRollCB->setChecked(false);
        AutoRollE->setEnabled(false);
    }
}

void TMainDlg::AutoRollCBChange()
{
    FModified = true;
    AutoRollE->setEnabled(AutoRollCB->isChecked());
    if (AutoRollCB->isChecked() && AutoBreakCB->isChecked()) {
        AutoBreakCB->setChecked(false);
        AutoBreakE->setEnabled(false);
    }
}

TSettingsControls TMainDlg::Controls() const
{
    TSettingsControls c;
    c.BreakFreqIndex = BreakFreqCB->currentIndex();
    c.CLimitOn = CLimitCB->isChecked();
    c.CLimit = CLimitE->value();
    c.Break = BreakE->value();
    c.AutoBreakOn = AutoBreakCB->isChecked();
    c.AutoBreak = AutoBreakE->value();
    c.AutoRollOn = AutoRollCB->isChecked();
    c.AutoRoll = AutoRollE->value();
    return c;
}

void TMainDlg::SetControls(const TSettingsControls& c)
{
    // In the order the handlers would run: limit, frequency, brake, auto brake, auto roll.
    CLimitCB->setChecked(c.CLimitOn);
    CLimitE->setEnabled(CLimitCB->isChecked());
    CLimitE->setValue(c.CLimit);
    if (c.BreakFreqIndex >= 0 && c.BreakFreqIndex < BreakFreqCB->count())
        BreakFreqCB->setCurrentIndex(c.BreakFreqIndex);
    BreakE->setValue(c.Break);
    AutoBreakCB->setChecked(c.AutoBreakOn);
    AutoBreakE->setEnabled(AutoBreakCB->isChecked());
    AutoBreakE->setValue(c.AutoBreak);
    AutoRollCB->setChecked(c.AutoRollOn);
    AutoRollE->setEnabled(AutoRollCB->isChecked());
    AutoRollE->setValue(c.AutoRoll);
}

bool TMainDlg::ReadEEProm()
{
    // Blocks that do not arrive must not leave bytes of an earlier connection behind.
    FEEProm = std::make_unique<TEEPromImage>(); // value-initialised: all zero
    FEEPromComplete = ReadEEPromImage(*FDevices, 0, *FEEProm);
    return FEEPromComplete;
}

bool TMainDlg::ImageToControls()
{
    if (!FEEProm)
        return false;
    TSettingsControls c = Controls();
    TSettingsReadouts r;
    if (!::ImageToControls(*FEEProm, c, r))
        return false;
    SetControls(c);
    FullThrottleL->setText(r.FullThrottle);
    NeutralL->setText(r.Neutral);
    FullBreakL->setText(r.FullBreak);
    UserCounterL->setText(r.UserCounter);
    return true;
}

bool TMainDlg::WriteSettingsToDevice()
{
    if (!FEEProm)
        return false;
    return ::WriteSettingsToDevice(*FDevices, 0, *FEEProm, Controls()) == TSettingsWriteResult::Written;
}

int TMainDlg::AskSaveSettings(bool withCancel)
{
    if (!FModified)
        return Msg::No;
    const int answer = Msg::MessageDlg(QStringLiteral("Save theses settings?"), Msg::DialogKind::Confirmation,
        withCancel ? Msg::Buttons::YesNoCancel : Msg::Buttons::YesNo, this);
    if (answer == Msg::Yes)
        SaveBClick();
    return answer;
}

bool TMainDlg::Dispatch(unsigned message, quintptr wParam, qintptr lParam)
{
    switch (message) {
    case WM_DEVICECHANGE:
        WMDeviceChange(wParam);
        return true;
    case WM_APPLYTEMPLATE:
        WMApplyTemplate(wParam);
        return true;
    case WM_FLASHPROGRESS:
        WMFlashProgress(wParam, lParam);
        return true;
    default:
        return false;
    }
}

void TMainDlg::SaveBClick()
{
    SaveDataDlg->setDirectory(FolderOf(FDataFileName));
    SaveDataDlg->selectFile(QFileInfo(FDataFileName).fileName());
    if (SaveDataDlg->exec() != QDialog::Accepted || SaveDataDlg->selectedFiles().isEmpty())
        return;
    FDataFileName = SaveDataDlg->selectedFiles().constFirst();
    TDevSettings s;
    s.Levels = FLevels;
    s.Controls = Controls();
    QString why;
    if (!SaveDevFile(FDataFileName, s, &why)) {
        // Shown as an escaped error is; the previous file stays whole, the settings stay modified.
        ShowException(QStringLiteral("Cannot create file \"%1\". %2").arg(FDataFileName, why));
        return;
    }
    FModified = false;
}

void TMainDlg::LoadBClick()
{
    if (AskSaveSettings(true) == Msg::Cancel)
        return;
    LoadDataDlg->setDirectory(FolderOf(FDataFileName));
    LoadDataDlg->selectFile(QString());
    if (LoadDataDlg->exec() != QDialog::Accepted || LoadDataDlg->selectedFiles().isEmpty())
        return;
    const QString fileName = LoadDataDlg->selectedFiles().constFirst();
    TDevSettings s;
    if (LoadDevFile(fileName, s) != TDevFileError::None) {
        Msg::MessageDlg(QStringLiteral("Data file \"%1\" invalid!").arg(fileName), Msg::DialogKind::Error,
            Msg::Buttons::Ok, this);
        return;
    }
    FLevels = s.Levels;
    SetControls(s.Controls);
    DrawGraph();
    FModified = false;
}
