#include "viewer/Show.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "framework/Ansi.h"
#include "framework/Application.h"
#include "framework/Formats.h"
#include "framework/MessageBox.h"
#include "runs/Global.h"
#include "runs/KalvoFile.h"
#include "runs/KalvoFileInfo.h"
#include "viewer/Histo.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Info.h"
#include "viewer/Load.h"
#include "viewer/PaintBox.h"
#include "viewer/Save.h"
#include "devicelink/Splash.h"
#include "devicelink/Wait.h"
#include "viewer/SetOptions.h"
#include "viewer/core/Layout.h"
#include "viewer/core/RunVectors.h"
#include "viewer/core/Section.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

TShowDlg* ShowDlg = nullptr;

namespace {

const char* const kCompanyName = "Dravelmont";
constexpr uint32_t kCream = 0xF0FBFF;
constexpr uint32_t kSilver = 0xC0C0C0;

template <typename T>
T* Make(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    QLabel* l = Make<QLabel>(parent, name);
    l->setText(QString::fromLatin1(text));
    return l;
}

QFrame* Line(QWidget* parent, const char* name)
{
    QFrame* f = Make<QFrame>(parent, name);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    f->setLineWidth(1);
    return f;
}

QAction* Item(QMenu* menu, const char* name, const char* text)
{
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QString FileNamePart(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.mid(p.lastIndexOf('/') + 1);
}

QString FolderPart(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.left(p.lastIndexOf('/') + 1);
}

void SetBounds(QWidget* w, const QRect& r)
{
    w->setGeometry(r.left(), r.top(), std::max(r.width(), 0), std::max(r.height(), 0));
}

int Right(const QWidget* w) { return w->x() + w->width(); }

} // namespace

TShowDlg::TShowDlg(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("ShowDlg"));
    setWindowTitle(QString::fromLatin1(kCompanyName));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    resize(843, 687);
    setMouseTracking(true);

    // Tool bar.
    CoolBar = Make<QWidget>(this, "CoolBar");
    ButtonPanel1 = Make<QWidget>(CoolBar, "ButtonPanel1");
    auto button = [this](const char* name, const char* caption, const char* hint, QStyle::StandardPixmap glyph) {
        QToolButton* b = Make<QToolButton>(ButtonPanel1, name);
        b->setText(QString::fromLatin1(caption));
        b->setIcon(style()->standardIcon(glyph));
        b->setIconSize(QSize(20, 20));
        b->setToolTip(QString::fromLatin1(hint));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoRaise(true);
        b->resize(50, 44);
        return b;
    };
    LoadB = button("LoadB", "&Load", "Load data", QStyle::SP_DialogOpenButton);
    SaveB = button("SaveB", "&Save", "Save data & markers", QStyle::SP_DialogSaveButton);
    ImportB = button("ImportB", "&Import", "Read data from device", QStyle::SP_ArrowDown);
    ZoomB = button("ZoomB", "&Zoom", "Turn on zoom", QStyle::SP_FileDialogContentsView);
    ZoomB->setCheckable(true);
    SelectGraphB = button("SelectGraphB", "Power", "Click to show impedance graph", QStyle::SP_FileDialogListView);
    SelectGraphB->resize(62, 44);
    HistoB = button("HistoB", "&Histo", "Show histogram", QStyle::SP_FileDialogDetailedView);
    AnalyzeB = button("AnalyzeB", "&Analyze", "Auto detect laps", QStyle::SP_BrowserReload);
    PrintB = button("PrintB", "&Print", "Print data", QStyle::SP_FileIcon);
    OptionsB = button("OptionsB", "&Options", "Save data & markers", QStyle::SP_FileDialogInfoView);
    InfoB = button("InfoB", "In&fo", "Show application info", QStyle::SP_MessageBoxInformation);
    QuitB = button("QuitB", "&Quit", "Quit program", QStyle::SP_DialogCloseButton);

    AdPB = new TPaintBox(ButtonPanel1, QStringLiteral("AdPB"));
    AdPB->setToolTip(QStringLiteral("Visit Dravelmont's Homepage"));
    AdPB->setCursor(Qt::PointingHandCursor);
    WebL = Make<QLabel>(this, "WebL");
    WebL->hide();
    SmallLogoI = Make<QLabel>(this, "SmallLogoI");
    SmallLogoI->hide();
    AdTimer = Make<QTimer>(this, "AdTimer");
    AdTimer->setInterval(250);

    // Charts.
    FullData = Make<TRChart>(this, "FullData");
    FullScale = Make<TScale>(this, "FullScale");
    ZoomData1 = Make<TRChart>(this, "ZoomData1");
    ZoomData2 = Make<TRChart>(this, "ZoomData2");
    ZoomData3 = Make<TRChart>(this, "ZoomData3");
    ZoomData4 = Make<TRChart>(this, "ZoomData4");
    DetailScale = Make<TScale>(this, "DetailScale");

    // Lap table.
    SectionsPanel = Make<QFrame>(this, "SectionsPanel");
    ScrollBox = Make<QScrollArea>(SectionsPanel, "ScrollBox");
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PaintBox = new TPaintBox(nullptr, QStringLiteral("PaintBox"));
    ScrollBox->setWidget(PaintBox);
    auto header = [this](const char* name, bool edge) {
        QFrame* p = Make<QFrame>(SectionsPanel, name);
        if (edge)
            p->setStyleSheet(QStringLiteral("QFrame#%1 { border-right: 2px outset palette(mid); }").arg(p->objectName()));
        return p;
    };
    LapP = header("LapP", true);
    TimeP = header("TimeP", true);
    CapP = header("CapP", true);
    BreakP = header("BreakP", true);
    RollP = header("RollP", true);
    ThrottleP = header("ThrottleP", true);
    FullP = header("FullP", false);
    LapL = Label(LapP, "LapL", "Lap");
    TimeL = Label(TimeP, "TimeL", "Time");
    Time2L = Label(TimeP, "Time2L", "[Sec]");
    CapL = Label(CapP, "CapL", "Cap");
    Cap2L = Label(CapP, "Cap2L", "[mAh]");
    BreakL = Label(BreakP, "BreakL", "Brake");
    Break2L = Label(BreakP, "Break2L", "[%]");
    RollL = Label(RollP, "RollL", "Roll");
    Roll2L = Label(RollP, "Roll2L", "[%]");
    ThrottleL = Label(ThrottleP, "ThrottleL", "Throttle");
    Throttle2L = Label(ThrottleP, "Throttle2L", "[%]");
    FullL = Label(FullP, "FullL", "Full");
    Full2L = Label(FullP, "Full2L", "[%]");
    QFont small = font;
    small.setPixelSize(9);
    for (QLabel* l : {Time2L, Cap2L, Break2L, Roll2L, Throttle2L, Full2L})
        l->setFont(small);
    for (QLabel* l : {LapL, TimeL, Time2L, CapL, Cap2L, BreakL, Break2L, RollL, Roll2L, ThrottleL, Throttle2L, FullL, Full2L})
        l->adjustSize();
    GesamtP = header("GesamtP", true);
    TotalTimeP = header("TotalTimeP", true);
    TotalCapP = header("TotalCapP", true);
    TotalBreakP = header("TotalBreakP", true);
    TotalRollP = header("TotalRollP", true);
    TotalThroP = header("TotalThroP", true);
    TotalFullP = header("TotalFullP", false);
    GesamtL = Label(GesamtP, "GesamtL", "Total");
    GesamtL->adjustSize();
    TotalTimeL = Label(TotalTimeP, "TotalTimeL", "");
    TotalCapL = Label(TotalCapP, "TotalCapL", "");
    TotalBreakL = Label(TotalBreakP, "TotalBreakL", "");
    TotalRollL = Label(TotalRollP, "TotalRollL", "");
    TotalThroL = Label(TotalThroP, "TotalThroL", "");
    TotalFullL = Label(TotalFullP, "TotalFullL", "");
    for (QLabel* l : {TotalTimeL, TotalCapL, TotalBreakL, TotalRollL, TotalThroL, TotalFullL})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Read-out grid and run information.
    DataPanelEx = Make<QFrame>(this, "DataPanelEx");
    PaintBox2 = new TPaintBox(DataPanelEx, QStringLiteral("PaintBox2"));
    MarkerLeftPB = new TPaintBox(DataPanelEx, QStringLiteral("MarkerLeftPB"));
    MarkerLeftL = Label(DataPanelEx, "MarkerLeftL", "");
    MarkerRightPB = new TPaintBox(DataPanelEx, QStringLiteral("MarkerRightPB"));
    MarkerRightL = Label(DataPanelEx, "MarkerRightL", "");
    NameL = Label(DataPanelEx, "NameL", "Name");
    Name2L = Label(DataPanelEx, "Name2L", "");
    FilenameL = Label(DataPanelEx, "FilenameL", "File");
    Filename2L = Label(DataPanelEx, "Filename2L", "");
    DatumL = Label(DataPanelEx, "DatumL", "Date");
    Datum2L = Label(DataPanelEx, "Datum2L", "");
    ZeitL = Label(DataPanelEx, "ZeitL", "Time");
    Zeit2L = Label(DataPanelEx, "Zeit2L", "");
    DauerL = Label(DataPanelEx, "DauerL", "Duration");
    Dauer2L = Label(DataPanelEx, "Dauer2L", "");
    BemerkungL = Label(DataPanelEx, "BemerkungL", "Comment");
    Bemerkung2L = Label(DataPanelEx, "Bemerkung2L", "");
    StreckeL = Label(DataPanelEx, "StreckeL", "Track");
    Strecke2L = Label(DataPanelEx, "Strecke2L", "");
    AutoL = Label(DataPanelEx, "AutoL", "Car");
    Auto2L = Label(DataPanelEx, "Auto2L", "");
    FahrerL = Label(DataPanelEx, "FahrerL", "Driver");
    Fahrer2L = Label(DataPanelEx, "Fahrer2L", "");
    MotorL = Label(DataPanelEx, "MotorL", "Motor");
    Motor2L = Label(DataPanelEx, "Motor2L", "");
    AkkuL = Label(DataPanelEx, "AkkuL", "Accu");
    Akku2L = Label(DataPanelEx, "Akku2L", "");
    for (QLabel* l : {NameL, FilenameL, DatumL, ZeitL, DauerL, BemerkungL, StreckeL, AutoL, FahrerL, MotorL, AkkuL,
                      MarkerLeftL, MarkerRightL})
        l->adjustSize();
    VertLine1 = Line(DataPanelEx, "VertLine1");
    VertLine2 = Line(DataPanelEx, "VertLine2");
    VertLine3 = Line(DataPanelEx, "VertLine3");
    VertLine4 = Line(DataPanelEx, "VertLine4");
    HorizLine1 = Line(DataPanelEx, "HorizLine1");
    HorizLine2 = Line(DataPanelEx, "HorizLine2");
    HorizLine3 = Line(DataPanelEx, "HorizLine3");
    HorizLine4 = Line(DataPanelEx, "HorizLine4");
    HorizLine5 = Line(DataPanelEx, "HorizLine5");

    // Menus.
    ContextPU = Make<QMenu>(this, "ContextPU");
    Zoomaus1 = Item(ContextPU, "Zoomaus1", "Zoom on");
    N2xZoom = Item(ContextPU, "N2xZoom", "+2x Zoom");
    N4xZoom = Item(ContextPU, "N4xZoom", "+4x Zoom");
    NM2xZoom = Item(ContextPU, "NM2xZoom", "-2x Zoom");
    NM4xZoom = Item(ContextPU, "NM4xZoom", "-4x Zoom");
    SetzeMarker1 = Item(ContextPU, "SetzeMarker1", "Set marker");
    Setanalysemarker1 = Item(ContextPU, "Setanalysemarker1", "Set analyse marker");
    LoescheMarker = ContextPU->addMenu(QStringLiteral("Delete marker"));
    LoescheMarker->setObjectName(QStringLiteral("LoescheMarker"));
    MarkerSelectPU = Make<QMenu>(this, "MarkerSelectPU");
    GraphPU = Make<QMenu>(this, "GraphPU");
    Power1 = Item(GraphPU, "Power1", "Po&wer");
    Impedance1 = Item(GraphPU, "Impedance1", "Impe&dance");
    Temperature1 = Item(GraphPU, "Temperature1", "&Temperature");
    for (QAction* a : {Power1, Impedance1, Temperature1})
        a->setCheckable(true);
    Temperature1->setVisible(false);
    SelectGraphB->setMenu(GraphPU);
    SelectGraphB->setPopupMode(QToolButton::MenuButtonPopup);

    PrintLogoI = Make<QLabel>(this, "PrintLogoI");
    PrintLogoI->hide();
    SplashTimer = Make<QTimer>(this, "SplashTimer");
    SplashTimer->setInterval(1000);

    connect(SplashTimer, &QTimer::timeout, this, &TShowDlg::SplashTimerTimer);
    connect(LoadB, &QToolButton::clicked, this, &TShowDlg::LoadBClick);
    connect(SaveB, &QToolButton::clicked, this, &TShowDlg::SaveBClick);
    connect(ImportB, &QToolButton::clicked, this, &TShowDlg::ImportBClick);
    connect(ZoomB, &QToolButton::clicked, this, &TShowDlg::ZoomBClick);
    connect(HistoB, &QToolButton::clicked, this, &TShowDlg::HistoBClick);
    connect(OptionsB, &QToolButton::clicked, this, &TShowDlg::OptionsBClick);
    connect(InfoB, &QToolButton::clicked, this, &TShowDlg::InfoBClick);
    connect(QuitB, &QToolButton::clicked, this, &TShowDlg::QuitBClick);
    connect(Power1, &QAction::triggered, this, &TShowDlg::Power1Click);
    connect(PaintBox2, &TPaintBox::Paint, this, &TShowDlg::PaintBox2Paint);
    for (TRChart* chart : {ZoomData1, ZoomData2, ZoomData3, ZoomData4})
        connect(chart, &TRChart::dataRendered, this, &TShowDlg::ZoomData1DataRendered);
    connect(FullData, &TRChart::dataRendered, this, &TShowDlg::FullDataDataRendered);
    connect(FullData, &TRChart::scalesRendered, this, &TShowDlg::FullDataScalesRendered);
    connect(ZoomData4, &TRChart::scalesRendered, this, &TShowDlg::ZoomData4ScalesRendered);

    // Chart design: joint layers, rims, the overview without scales.
    for (TRChart* chart : {FullData, ZoomData1, ZoomData2, ZoomData3, ZoomData4}) {
        chart->SetLeftRim(Layout::LeftRim);
        chart->SetRightRim(Layout::RightRim);
        chart->SetTopRim(2);
        chart->SetBottomRim(Layout::BottomRim);
        chart->Scale1X()->SetVisible(false);
    }
    for (int layer = 1; layer <= TRChart::MaxLayers; ++layer) {
        FullData->ScaleY(layer)->SetVisible(false);
        if (layer > 1)
            for (TRChart* chart : {ZoomData2, ZoomData3, ZoomData4})
                chart->ScaleY(layer)->SetVisible(false);
        if (layer > 3)
            ZoomData1->ScaleY(layer)->SetVisible(false);
    }
    FullData->Scale1X()->SetMinRange(123);
    for (TRChart* chart : {ZoomData1, ZoomData2, ZoomData3, ZoomData4})
        chart->Scale1X()->SetMinRange(62);

    for (QStringList*& list : FLapTexts)
        list = new QStringList;
    // Painted in the order Time, Cap, Roll, Throttle, Full, Brake.
    FLapColumns = {FLapTexts[0], FLapTexts[1], FLapTexts[3], FLapTexts[4], FLapTexts[5], FLapTexts[2]};

    FRunInfo = std::make_unique<TKalvoFileInfo>();
    FBannerBitmaps.Display = QImage(1, 1, QImage::Format_RGB888);
    FBannerBitmaps.Work = QImage(1, 1, QImage::Format_RGB888);

    FormCreate();
}

TShowDlg::~TShowDlg()
{
    for (QStringList* list : FLapTexts)
        delete list;
    FLapTexts.fill(nullptr);
    FLapColumns.fill(nullptr);
}

void TShowDlg::FormCreate()
{
    if (!GlobalDlg)
        GlobalDlg = new TGlobalDlg(qApp);
    // A settings file that cannot be written is said once, as the ini write error was.
    connect(GlobalDlg, &TGlobalDlg::OptionsSaveFailed, this,
            [](const QString& fileName) {
                ShowException(QStringLiteral("Unable to write to %1\n\nThe settings are kept until the program ends. "
                                             "Make the program's folder writable to keep them.")
                                  .arg(QDir::toNativeSeparators(fileName)));
            });
    FDetailCharts = {ZoomData1, ZoomData2, ZoomData3, ZoomData4};
    FullScale->SetCaption(QStringLiteral("& Sec"));
    DetailScale->SetCaption(QStringLiteral("& Sec"));
    InitChannels();
    for (int k = 0; k < 4; ++k) {
        TRChart* c = FDetailCharts[std::size_t(k)];
        c->Scale1Y()->SetColor(FChannelColor[std::size_t(k)]);
        c->SetGridCol(ColorFromBGR(kCream));
        c->SetChartCol(ColorFromBGR(kSilver));
        c->SetLineWidth(2);
    }
    ZoomData1->Scale2Y()->SetColor(FChannelColor[Channels::Power]);
    ZoomData1->Scale3Y()->SetColor(FChannelColor[Channels::Impedance]);
    ZoomData1->SetActiveLayer(2);
    ZoomData1->SetGridDy(200.0);
    FullData->SetChartCol(ColorFromBGR(kSilver));
    const int h = TextHeight();
    for (QImage& strip : FStripBitmaps) {
        strip = QImage(std::max(width(), 1), std::max(h, 1), QImage::Format_RGB32);
        strip.fill(palette().color(QPalette::Window));
    }
}

void TShowDlg::InitChannels()
{
    for (int c = 0; c < Channels::Count; ++c) {
        FChannelColor[std::size_t(c)] = ColorFromBGR(Channels::Colour[std::size_t(c)]);
        FChannelName[std::size_t(c)] = QString::fromLatin1(Channels::Name[std::size_t(c)]);
        FChannelUnit[std::size_t(c)] = QString::fromLatin1(Channels::Unit[std::size_t(c)]);
    }
    for (int g = 0; g < Channels::Graphs; ++g) {
        FRangeLow[std::size_t(g)] = Channels::RangeLow[std::size_t(g)];
        FRangeHigh[std::size_t(g)] = Channels::RangeHigh[std::size_t(g)];
    }
    InitReadoutTexts(FReadoutText);
    DataPanelEx->update();
}

void TShowDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TShowDlg::FormShow()
{
    // Hints stay until the mouse leaves their control.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            w->setToolTipDuration(2147483647);
    ZoomB->setChecked(false);
    Power1->setChecked(true);
    Impedance1->setChecked(false);
    Temperature1->setChecked(false);
    FZoomBarsMoved = false;
    FModified = false;
    AdTimer->setInterval(50);
    FormResize();
    ShowRun();
    const QFontMetrics fm(font());
    setMinimumSize(Layout::MinimumSize(FLapRowHeight, fm.horizontalAdvance(QString::fromLatin1(kCompanyName)), Right(QuitB)));
    WebL->setText(QStringLiteral("https://www.dravelmont.example/"));
    Power1->trigger();
    SplashTimer->start();
}

int TShowDlg::TextHeight() const
{
    return QFontMetrics(font()).height();
}

void TShowDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TShowDlg::FormResize()
{
    if (FClosing)
        return;
    const QFontMetrics fm(font());
    const int h = TextHeight();

    Layout::TInput in;
    in.Width = width();
    in.Height = height();
    in.ToolBarHeight = 48;
    in.TextHeight = h;
    in.ThrottleLabelWidth = ThrottleL->width();
    in.CommentLabelWidth = BemerkungL->width();
    in.DriverLabelWidth = FahrerL->width();
    in.CaptionHeight = NameL->height();
    in.TotalLabelHeight = GesamtL->height();
    in.MarkerRightLabelWidth = MarkerRightL->width();
    in.ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    in.ScrollBoxFrame = ScrollBox->frameWidth();
    in.ScrollBarShown = ScrollBox->verticalScrollBar()->isVisible();
    in.DataPanelFrame = DataPanelEx->frameWidth();
    in.MarkerCount = GlobalDlg && GlobalDlg->Markers ? GlobalDlg->Markers->Count() : 0;
    in.ScrollPosition = ScrollBox->verticalScrollBar()->value();
    const std::array<QToolButton*, Layout::Buttons> buttons = {LoadB,   SaveB,  ImportB,  ZoomB, SelectGraphB, HistoB,
                                                                AnalyzeB, PrintB, OptionsB, InfoB, QuitB};
    for (std::size_t k = 0; k < buttons.size(); ++k)
        in.ButtonWidths[k] = buttons[k]->width();
    in.BannerWidth = FBannerBitmaps.Work.width();
    in.ButtonPanelHeight = 46;
    const Layout::TOutput o = Layout::Compute(in);

    CoolBar->setGeometry(0, 0, width(), in.ToolBarHeight);
    ButtonPanel1->setGeometry(0, 1, width(), in.ButtonPanelHeight);
    SetBounds(FullData, o.FullData);
    SetBounds(FullScale, o.FullScale);
    SetBounds(SectionsPanel, o.SectionsPanel);
    for (std::size_t k = 0; k < 4; ++k)
        SetBounds(FDetailCharts[k], o.ZoomData[k]);
    SetBounds(DetailScale, o.DetailScale);
    SetBounds(DataPanelEx, o.DataPanelEx);

    // Lap table.
    SetBounds(ScrollBox, o.ScrollBox);
    FLapRowHeight = o.LapRowHeight;
    PaintBox->resize(std::max(o.PaintBox.width(), 0), std::max(o.PaintBox.height(), 0));
    FLapColumnWidth = o.LapColumnWidth;
    FLapNumberWidth = o.LapNumberWidth;
    const std::array<QFrame*, 7> heads = {LapP, TimeP, CapP, BreakP, RollP, ThrottleP, FullP};
    const std::array<std::pair<QLabel*, QLabel*>, 7> headLabels = {
        std::pair{LapL, (QLabel*)nullptr}, {TimeL, Time2L}, {CapL, Cap2L}, {BreakL, Break2L},
        {RollL, Roll2L},                   {ThrottleL, Throttle2L}, {FullL, Full2L}};
    for (std::size_t k = 0; k < heads.size(); ++k) {
        SetBounds(heads[k], o.HeaderPanels[k]);
        QLabel* first = headLabels[k].first;
        first->move((heads[k]->width() - first->width()) / 2, 1);
        if (QLabel* second = headLabels[k].second)
            second->move((heads[k]->width() - second->width()) / 2, h + 2);
    }
    const std::array<QFrame*, 7> totals = {GesamtP, TotalTimeP, TotalCapP, TotalBreakP, TotalRollP, TotalThroP, TotalFullP};
    const std::array<QLabel*, 7> totalLabels = {GesamtL, TotalTimeL, TotalCapL, TotalBreakL, TotalRollL, TotalThroL, TotalFullL};
    for (std::size_t k = 0; k < totals.size(); ++k) {
        SetBounds(totals[k], o.TotalPanels[k]);
        if (k == 0)
            SetBounds(GesamtL, QRect(3, 1, LapP->width() - 5, totals[k]->height() - 2));
        else
            SetBounds(totalLabels[k], QRect(1, 1, totals[k]->width() - 5, GesamtL->height()));
    }

    // Read-out grid.
    SetBounds(PaintBox2, o.PaintBox2);
    FReadoutColWidth = o.ReadoutColWidth;
    FReadoutRowHeight = o.ReadoutRowHeight;

    // Tool bar.
    for (std::size_t k = 0; k < buttons.size(); ++k)
        buttons[k]->move(o.ButtonLefts[k], 1);

    for (QImage& strip : FStripBitmaps) {
        strip = QImage(std::max(o.StripBitmap.width(), 1), std::max(o.StripBitmap.height(), 1), QImage::Format_RGB32);
        strip.fill(palette().color(QPalette::Window));
    }

    SetBounds(MarkerLeftPB, o.MarkerLeftPB);
    SetBounds(MarkerRightPB, o.MarkerRightPB);
    MarkerLeftL->move(o.MarkerLeftL);
    MarkerRightL->move(o.MarkerRightL);

    // Run information: captions, then values.
    const std::array<QLabel*, 6> leftCaps = {NameL, FilenameL, DatumL, ZeitL, DauerL, BemerkungL};
    const std::array<QLabel*, 6> leftValues = {Name2L, Filename2L, Datum2L, Zeit2L, Dauer2L, Bemerkung2L};
    const std::array<QLabel*, 5> rightCaps = {StreckeL, AutoL, FahrerL, MotorL, AkkuL};
    const std::array<QLabel*, 5> rightValues = {Strecke2L, Auto2L, Fahrer2L, Motor2L, Akku2L};
    const int valueHeight = fm.height();
    for (std::size_t k = 0; k < 6; ++k) {
        const int top = o.InfoRowTop[k];
        leftCaps[k]->move(o.InfoLeft, top);
        SetBounds(leftValues[k], QRect(o.LeftValueLeft, top, k == 5 ? o.CommentValueWidth : o.ValueWidth, valueHeight));
        if (k < 5) {
            rightCaps[k]->move(o.RightCaptionLeft, top);
            SetBounds(rightValues[k], QRect(o.RightValueLeft, top, o.ValueWidth, valueHeight));
        }
    }
    const std::array<QFrame*, 4> vert = {VertLine1, VertLine2, VertLine3, VertLine4};
    for (std::size_t k = 0; k < 4; ++k)
        SetBounds(vert[k], o.VertLines[k]);
    const std::array<QFrame*, 5> horiz = {HorizLine1, HorizLine2, HorizLine3, HorizLine4, HorizLine5};
    for (std::size_t k = 0; k < 5; ++k)
        SetBounds(horiz[k], o.HorizLines[k]);

    SetBounds(AdPB, o.AdPB);
    update();
}

void TShowDlg::paintEvent(QPaintEvent*)
{
    // The marker strips sit directly above the overview and the first detail chart.
    QPainter p(this);
    p.drawImage(0, StripTop(ZoomData1), FStripBitmaps[0]);
    p.drawImage(0, StripTop(FullData), FStripBitmaps[1]);
}

int TShowDlg::StripTop(const TRChart* chart) const
{
    return chart->y() - FStripBitmaps[0].height();
}

void TShowDlg::SplashTimerTimer()
{
    SplashTimer->stop();
    if (SplashDlg)
        SplashDlg->hide();
    AdTimer->start();
}

void TShowDlg::QuitBClick()
{
    close();
}

void TShowDlg::HistoBClick()
{
    if (GlobalDlg->DataMatrix.NrOfRows() >= 2 && HistoDlg)
        HistoDlg->exec();
}

void TShowDlg::InfoBClick()
{
    if (InfoDlg)
        InfoDlg->exec();
}

void TShowDlg::OptionsBClick()
{
    if (SetOptionsDlg)
        SetOptionsDlg->exec();
}

// ---- Runs ---------------------------------------------------------------------------------

void TShowDlg::ShowRun()
{
    TGlobalDlg& g = *GlobalDlg;
    FullData->ClearGraf();
    for (TRChart* c : FDetailCharts)
        c->ClearGraf();
    for (int layer = 1; layer <= TRChart::MaxLayers; ++layer)
        FullData->SetRange(layer, 0, 0, 1000, 1);
    for (int k = 0; k < 4; ++k)
        FDetailCharts[std::size_t(k)]->SetRange(1, 0, FRangeLow[std::size_t(k)], 1, FRangeHigh[std::size_t(k)]);
    ZoomData1->SetRange(2, 0, FRangeLow[4], 1, FRangeHigh[4]);
    ZoomData1->SetRange(3, 0, FRangeLow[5], 1, FRangeHigh[5]);

    g.DataMatrix.Resize(4, 1);
    g.PowerVec.Resize(1);
    // No markers of the previous run may outlive it when this load fails.
    g.Markers->Clear();
    g.SortedMarkers->Clear();

    InitChannels();
    ResetLapTable();
    LoescheMarker->clear();
    ResetRunInfo();
    update();

    if (FRunFile) {
        if (WaitDlg) {
            WaitDlg->ProgressBar->setRange(0, 0);
            WaitDlg->ProgressBar->setValue(0);
            WaitDlg->TextL->setText(QStringLiteral("Reading data..."));
            WaitDlg->show();
        }
        FRunFile.reset();
    }
    FRunFile = std::make_unique<TKalvoFile>();

    if (!FRunFileName.isEmpty()) {
        const RunHeader* header = nullptr;
        const bool loaded = FRunFile->Load(FRunFileName);
        if (!loaded || !(header = FRunFile->Header.get()) || header->FormatId == -1 || header->Version > 2) {
            // The stay-on-top wait window would cover the message.
            if (WaitDlg && WaitDlg->isVisible())
                WaitDlg->hide();
            Msg::Error(QStringLiteral("Invalid or corrupt file!"), this);
            FRunFileName.clear();
        } else {
            TKalvoFileInfo& info = *FRunInfo;
            info.Name = Ansi::ReadField(header->Name);
            info.DateTime = header->DateTime;
            info.Duration = header->Duration;
            info.Track = Ansi::ReadField(header->Track);
            info.Driver = Ansi::ReadField(header->Driver);
            info.Car = Ansi::ReadField(header->Car);
            info.Motor = Ansi::ReadField(header->Motor);
            info.Accu = Ansi::ReadField(header->Accu);
            info.Comment = Ansi::ReadField(header->Comment);
            info.Valid = true;

            // The arrays were sized from the counts; never read past what they hold.
            const int n = std::clamp(header->SampleCount, 0, FRunFile->SampleCapacity());
            if (WaitDlg) {
                if (!WaitDlg->isVisible()) {
                    WaitDlg->ProgressBar->setValue(0);
                    WaitDlg->TextL->setText(QStringLiteral("Reading data..."));
                    WaitDlg->show();
                }
                WaitDlg->ProgressBar->setRange(0, n / 100);
                WaitDlg->repaint();
            }
            g.Markers->Clear();
            g.SortedMarkers->Clear();
            g.SetMarkerFileName(FRunFileName);
            RunVectors::Fill(reinterpret_cast<const uint8_t*>(FRunFile->Samples.get()), n, g.DataMatrix, g.PowerVec);
            g.ImpVec.Resize(n);
            if (WaitDlg)
                WaitDlg->ProgressBar->setValue(n / 100);
            g.ComputeImpedance();

            const int m = std::clamp(header->MarkerCount, 0, FRunFile->MarkerCapacity());
            for (int i = 0; i < m; ++i) {
                const MarkerRecord& r = FRunFile->Markers[std::size_t(i)];
                const QString name = Ansi::ReadField(r.Name);
                g.AddMarker(r.Position, name, header->Version >= 2 ? char(r.Kind) : char(0));
                AddMarkerMenuItem(r.Position, name);
            }
        }
    }

    LoescheMarker->setEnabled(!LoescheMarker->actions().isEmpty());
    if (WaitDlg && WaitDlg->isVisible())
        WaitDlg->hide();

    const int rows = g.DataMatrix.NrOfRows();
    const RunVectors::TZoomWindow zoom = RunVectors::InitialZoom(rows);
    FZoomFirst = zoom.First;
    FZoomLast = zoom.Last;
    ZoomB->setChecked(false);

    FCursorSample = -1;
    const RunVectors::TSectionMarkers sm = RunVectors::InitialSectionMarkers(g.Markers->Count());
    FLeftMarker = sm.Left;
    FRightMarker = sm.Right;

    ShowRunInfo();
    UpdateSection(true);
    ZoomBClick();

    FullScale->setVisible(rows > 1);
    DetailScale->setVisible(rows > 1);
    BuildLapTable();
    FModified = TGlobalDlg::IsLastImport(FileNamePart(FRunFileName));
    for (QToolButton* b : {SaveB, HistoB, PrintB, AnalyzeB, ZoomB, SelectGraphB})
        b->setEnabled(rows > 1);
}

void TShowDlg::LoadBClick()
{
    if (!ConfirmDiscard())
        return;
    if (!LoadDlg)
        return;
    if (LoadDlg->StartFolder.isEmpty())
        LoadDlg->StartFolder = ProgramFolder() + (GlobalDlg->DataFolderOK ? QStringLiteral("Data/") : QString());
    if (LoadDlg->exec() == QDialog::Accepted) {
        FRunFileName = LoadDlg->ChosenPath;
        ShowRun();
    }
}

void TShowDlg::ImportBClick()
{
    const int failed = ImportDialogs::Run(GlobalDlg->Options->UseUSB);
    if (failed != 0)
        return;
    FRunFileName = ProgramFolder() + (GlobalDlg->DataFolderOK ? QStringLiteral("Data/") : QString()) +
                   QStringLiteral("Last Import.zvr");
    FModified = true;
    ShowRun();
}

void TShowDlg::SaveBClick()
{
    if (GlobalDlg->DataMatrix.NrOfRows() <= 1 || !SaveDlg)
        return;
    SaveDlg->RunPath = FRunFileName;
    SaveDlg->StartFolder = FolderPart(FRunFileName);
    if (SaveDlg->exec() != QDialog::Accepted)
        return;
    QString folder = SaveDlg->DirectoryLB->text();
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    FRunFileName = folder + SaveDlg->File2E->text() + QStringLiteral(".zvr");
    SaveRun();
    if (FModified)
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    ShowRunInfo();
}

void TShowDlg::SaveRun()
{
    SaveRunTo(FRunFileName, true);
}

bool TShowDlg::SaveRunTo(const QString& path, bool fromDialog)
{
    THourglass hourglass;
    bool saved = false;
    if (FRunFile && FRunFile->Header) {
        TKalvoFileInfo& info = *FRunInfo;
        info.FileName = path;
        if (fromDialog && SaveDlg) {
            info.Track = SaveDlg->Track2E->text();
            info.Driver = SaveDlg->Driver2E->text();
            info.Car = SaveDlg->Car2E->text();
            info.Motor = SaveDlg->Motor2E->text();
            info.Accu = SaveDlg->Akku2E->text();
            info.Name = SaveDlg->Name2E->text();
            info.Comment = SaveDlg->Comment2E->text();
        }
        RunHeader& h = *FRunFile->Header;
        Ansi::WriteField(h.Name, info.Name);
        Ansi::WriteField(h.Track, info.Track);
        Ansi::WriteField(h.Driver, info.Driver);
        Ansi::WriteField(h.Car, info.Car);
        Ansi::WriteField(h.Motor, info.Motor);
        Ansi::WriteField(h.Accu, info.Accu);
        Ansi::WriteField(h.Comment, info.Comment);

        const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
        FRunFile->SetMarkerCount(sorted.Count());
        for (int i = 0; i < sorted.Count(); ++i) {
            const TMarker& mk = *sorted[i];
            MarkerRecord& r = FRunFile->Markers[std::size_t(i)];
            r.Position = mk.Position;
            Ansi::WriteField(r.Name, mk.Name);
            r.Kind = mk.Kind != 0 ? 1 : 0;
        }
        saved = FRunFile->Save(path);
        FModified = !saved;
    }
    ShowRunInfo();
    return saved;
}

bool TShowDlg::ConfirmDiscard()
{
    if (!FModified)
        return true;
    const bool import = TGlobalDlg::IsLastImport(FileNamePart(FRunFileName));
    const int answer = Msg::Show(this,
                                 import ? QStringLiteral("The data and markers have not been saved!\n\nSave now?")
                                        : QStringLiteral("The markers have not been saved!\n\nSave now?"),
                                 QStringLiteral("Warning"), Msg::Icon::Question, Msg::Buttons::YesNoCancel);
    if (answer == Msg::No)
        return true;
    if (answer != Msg::Yes)
        return false;

    QString target = FRunFileName;
    const bool legacy = target.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    if (legacy)
        target = target.left(target.size() - 4) + QStringLiteral(".zvr");

    bool ran = false;
    if (import) {
        if (!SaveDlg)
            return false;
        SaveDlg->RunPath = target;
        SaveDlg->StartFolder = FolderPart(target);
        if (SaveDlg->exec() == QDialog::Accepted) {
            QString folder = SaveDlg->DirectoryLB->text();
            if (!folder.endsWith('/') && !folder.endsWith('\\'))
                folder += '/';
            FRunFileName = folder + SaveDlg->File2E->text() + QStringLiteral(".zvr");
            SaveRun();
            ran = true;
        }
    } else {
        // A legacy run becomes a ".zvr" beside it: never replace another run unasked.
        if (legacy && QFileInfo::exists(target) &&
            Msg::Show(this, QStringLiteral("The file \"%1\" already exists!\n\nReplace it?").arg(FileNamePart(target)),
                      QStringLiteral("Warning"), Msg::Icon::Question, Msg::Buttons::YesNo) != Msg::Yes)
            return false;
        if (SaveRunTo(target, false))
            FRunFileName = target;
        ShowRunInfo();
        ran = true;
    }
    if (ran && FModified)
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    return !FModified;
}

bool TShowDlg::FormCloseQuery()
{
    const bool canClose = ConfirmDiscard();
    if (canClose)
        FClosing = true;
    return canClose;
}

void TShowDlg::closeEvent(QCloseEvent* event)
{
    if (FClosing || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TShowDlg::ResetRunInfo()
{
    FRunInfo->Clear();
    ShowRunInfo();
}

void TShowDlg::ShowRunInfo()
{
    TKalvoFileInfo& info = *FRunInfo;
    if (info.Valid)
        info.FileName = GlobalDlg->DataMatrix.NrOfRows() > 1 ? FRunFileName : QString();
    Name2L->setText(info.Name);
    Filename2L->setText(FileNamePart(info.FileName));
    Datum2L->setText(info.DateString());
    Zeit2L->setText(info.TimeString());
    Dauer2L->setText(info.DurationString());
    Strecke2L->setText(info.Track);
    Auto2L->setText(info.Car);
    Fahrer2L->setText(info.Driver);
    Motor2L->setText(info.Motor);
    Akku2L->setText(info.Accu);
    Bemerkung2L->setText(info.Comment);
}

// ---- Charts and statistics ----------------------------------------------------------------

void TShowDlg::UpdateSection(bool Redraw)
{
    TGlobalDlg& g = *GlobalDlg;
    const int N = g.DataMatrix.NrOfRows();
    std::array<TRChart*, 5> charts = {FullData, ZoomData1, ZoomData2, ZoomData3, ZoomData4};
    auto release = [&] {
        if (WaitDlg && WaitDlg->isVisible())
            WaitDlg->hide();
        for (TRChart* c : charts) {
            c->SetSuppressPaint(false);
            c->ShowGraf();
        }
    };
    if (N < 2) {
        release();
        for (int r = 1; r <= 4; ++r)
            PaintReadoutRow(r);
        return;
    }
    try {
        for (TRChart* c : charts)
            c->SetSuppressPaint(true);
        if (Redraw && WaitDlg) {
            WaitDlg->ProgressBar->setRange(0, 4);
            WaitDlg->ProgressBar->setValue(0);
            WaitDlg->TextL->setText(QString());
            WaitDlg->show();
        }
        std::vector<int> positions;
        positions.reserve(std::size_t(g.SortedMarkers->Count()));
        for (int i = 0; i < g.SortedMarkers->Count(); ++i)
            positions.push_back(g.SortedMarkers->Items(i)->Position);
        const Section::TRange range = Section::Range(N, positions, FLeftMarker, FRightMarker);

        if (Redraw) {
            const bool chosen[3] = {Temperature1->isChecked(), Power1->isChecked(), Impedance1->isChecked()};
            for (int layer = 1; layer <= 3; ++layer) {
                ZoomData1->SetLayerVisib(layer, chosen[layer - 1]);
                ZoomData1->ScaleY(layer)->SetVisible(chosen[layer - 1]);
            }
            for (int c = 1; c <= 4; ++c) {
                if (WaitDlg) {
                    WaitDlg->TextL->setText(QStringLiteral("Processing ") + FChannelName[std::size_t(c - 1)] + QStringLiteral(" [") +
                                            FChannelUnit[std::size_t(c - 1)] + QStringLiteral("] ..."));
                    WaitDlg->repaint();
                }
                // One polyline per graph: from x = 0 at the first sample's value through (s, sample s).
                const QColor colour = FChannelColor[std::size_t(c - 1)];
                const TChartDataPtr column = TChartData::Create(
                    TSampleView(g.DataMatrix.Data() + (c - 1), N, std::ptrdiff_t(4 * sizeof(int32_t))));
                if (c >= 2)
                    AddGraph(FullData, c, column, colour);
                AddGraph(FDetailCharts[std::size_t(c - 1)], 1, column, colour);
                if (c == 2)
                    AddGraph(ZoomData1, 2, TChartData::Create(TSampleView(g.PowerVec.Data(), std::min(N, g.PowerVec.NrOfElem()))),
                             FChannelColor[Channels::Power]);
                if (c == 3)
                    AddGraph(ZoomData1, 3, TChartData::Create(TSampleView(g.ImpVec.Data(), std::min(N, g.ImpVec.NrOfElem()))),
                             FChannelColor[Channels::Impedance]);
                FullData->SetRange(c, 0, FRangeLow[std::size_t(c - 1)], N, FRangeHigh[std::size_t(c - 1)]);
                FDetailCharts[std::size_t(c - 1)]->SetRange(1, 0, FRangeLow[std::size_t(c - 1)], N, FRangeHigh[std::size_t(c - 1)]);
                if (c == 1) {
                    ZoomData1->SetRange(2, 0, FRangeLow[4], N, FRangeHigh[4]);
                    ZoomData1->SetRange(3, 0, FRangeLow[5], N, FRangeHigh[5]);
                }
                if (WaitDlg)
                    WaitDlg->ProgressBar->setValue(c);
            }
        }
        Section::ComputeTexts(g.DataMatrix, g.PowerVec, g.ImpVec, range, FReadoutText);
        if (Redraw)
            ZoomData1->SetActiveLayer(Temperature1->isChecked() ? 1 : Power1->isChecked() ? 2 : 3);
    } catch (...) {
        release();
        throw;
    }
    release();
    for (int r = 1; r <= 4; ++r)
        PaintReadoutRow(r);
}

int TShowDlg::ReadoutColumn(int Channel)
{
    return Channels::ReadoutColumn(Channel);
}

void TShowDlg::PaintBox2Paint(TPaintBox* sender)
{
    QPainter* canvas = PaintBox2->Canvas();
    if (!canvas)
        return;
    QPainter& p = *canvas;
    const int cw = FReadoutColWidth, rh = FReadoutRowHeight, H = PaintBox2->height();
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    for (int x : {0, cw, 7 * cw})
        p.drawLine(x, 0, x, H);
    for (int k = 2; k <= 6; ++k) {
        p.drawLine(k * cw, 0, k * cw, rh);
        p.drawLine(k * cw, 5 * rh, k * cw, H);
    }
    p.drawLine(0, rh, 7 * cw, rh);
    p.drawLine(0, 5 * rh, 7 * cw, 5 * rh);

    const QFontMetrics fm(p.font());
    const int ty = (rh - fm.height()) / 2 + 1;
    for (int c = 0; c < Channels::Count; ++c) {
        const int column = ReadoutColumn(c);
        if (column <= 0)
            continue;
        p.setPen(FChannelColor[std::size_t(c)]);
        const QString& name = FChannelName[std::size_t(c)];
        p.drawText((cw - fm.horizontalAdvance(name)) / 2 + column * cw, ty + fm.ascent(), name);
    }
    p.setPen(Qt::black);
    const char* const labels[] = {"Cursor", "Min", "Max", "Mean", "Total"};
    for (int k = 1; k <= 5; ++k)
        p.drawText(3, k * rh + ty + fm.ascent(), QString::fromLatin1(labels[k - 1]));
    for (int r = 0; r < ReadoutRows; ++r)
        PaintReadoutRowOn(p, r);
}

void TShowDlg::PaintReadoutRow(int Row)
{
    if (Row < 0 || Row >= ReadoutRows)
        return;
    if (QPainter* canvas = PaintBox2->Canvas()) {
        PaintReadoutRowOn(*canvas, Row);
        return;
    }
    // Outside a paint event: repaint the row's cells now.
    const int g = Row + 1;
    if (PaintBox2->isVisible())
        PaintBox2->repaint(QRect(FReadoutColWidth, g * FReadoutRowHeight, 6 * FReadoutColWidth + 1, FReadoutRowHeight + 1));
}

void TShowDlg::PaintReadoutRowOn(QPainter& p, int r)
{
    const int cw = FReadoutColWidth, rh = FReadoutRowHeight, g = r + 1;
    QColor back = GlobalDlg ? GlobalDlg->RowColors[std::size_t(r % 2)] : palette().color(QPalette::Button);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRect(QRect(QPoint(cw + 1, g * rh + 1), QPoint(7 * cw - 1, (g + 1) * rh - 1)));
    const QFontMetrics fm(p.font());
    const int ty = (rh - fm.height()) / 2 + 1;
    p.setPen(Qt::black);
    for (int c = 0; c < Channels::Count; ++c) {
        const int column = ReadoutColumn(c);
        if (column <= 0)
            continue;
        const QString& text = FReadoutText[std::size_t(r)][std::size_t(c)];
        p.drawText((column + 1) * cw - 3 - fm.horizontalAdvance(text), g * rh + ty + 1 + fm.ascent(), text);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (int k = 2; k <= 6; ++k)
        p.drawLine(k * cw, g * rh, k * cw, (g + 1) * rh);
}

void TShowDlg::DrawMarkers(TRChart* chart, QPainter& canvas, int top, int left, QImage* strip)
{
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    const int h = strip ? strip->height() : 0;
    const int r = h / 2;
    std::unique_ptr<QPainter> sp;
    if (strip)
        sp = std::make_unique<QPainter>(strip);
    for (int i = 0; i < sorted.Count(); ++i) {
        const TMarker& mk = *sorted[i];
        const int number = i + 1;
        const QColor colour = ColorFromBGR(number == FLeftMarker ? 0x008000u : number == FRightMarker ? 0x0000FFu : 0x000000u);
        const QPoint pixel = chart->R2M(1, mk.Position, chart->Scale1Y()->RangeLow());
        // The canvas starts at the plot area's top-left.
        const int mx = pixel.x() - left;
        canvas.setPen(QPen(colour, 1));
        canvas.drawLine(mx, -top, mx, pixel.y() - top);
        if (!sp)
            continue;
        const int cx = mx + left + chart->x();
        if (chart->x() + left <= cx && cx <= chart->x() + chart->width() - chart->RightRim()) {
            sp->setBrush(colour);
            if (mk.Kind == 1)
                sp->setPen(QPen(ColorFromBGR(0x00FFFF), 2));
            else
                sp->setPen(QPen(palette().color(QPalette::Window), 1));
            sp->drawEllipse(QRect(QPoint(cx - r, 0), QPoint(cx + r - 1, h - 1)));
            sp->setBrush(Qt::NoBrush);
            sp->setPen(Qt::black);
            sp->setFont(font());
            sp->drawText(cx + r + 1, QFontMetrics(font()).ascent(), QString::number(number));
        }
    }
    if (strip)
        update(QRect(0, StripTop(chart), width(), h));
}

void TShowDlg::AddGraph(TRChart* chart, int layer, const TChartDataPtr& data, const QColor& colour)
{
    chart->SetActiveLayer(layer);
    chart->SetDataColor(colour);
    chart->AddSeries(data, 1, 1, 0);
}

void TShowDlg::ZoomData1DataRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left)
{
    QImage* strip = Sender == ZoomData1 ? &FStripBitmaps[0] : nullptr;
    if (strip)
        strip->fill(palette().color(QPalette::Window));
    DrawMarkers(Sender, Canvas, Top, Left, strip);
}

void TShowDlg::FullDataDataRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left)
{
    FStripBitmaps[1].fill(palette().color(QPalette::Window));
    const int count = GlobalDlg->SortedMarkers->Count();
    if (count == 0)
        MarkerLeftL->setText(QString());
    if (count < 2)
        MarkerRightL->setText(QString());
    DrawMarkers(Sender, Canvas, Top, Left, &FStripBitmaps[1]);
    MarkerLeftPB->update();
    MarkerRightPB->update();
}

// ---- What the later windows build on ------------------------------------------------------

void TShowDlg::ZoomBClick()
{
    // Zoom off: the detail charts show the whole run.
    const int N = GlobalDlg->DataMatrix.NrOfRows();
    const double right = N > 1 ? N : 1;
    for (TRChart* c : FDetailCharts)
        c->SetRange(1, 0, c->Scale1Y()->RangeLow(), right, c->Scale1Y()->RangeHigh());
    Zoomaus1->setText(ZoomB->isChecked() ? QStringLiteral("Zoom off") : QStringLiteral("Zoom on"));
    ZoomB->setToolTip(ZoomB->isChecked() ? QStringLiteral("Turn off zoom") : QStringLiteral("Turn on zoom"));
}

void TShowDlg::FullDataScalesRendered(TRChart* Sender, QPainter&, int, int)
{
    FullScale->SetRange(FullData->Scale1X()->RangeLow() * Section::SamplePeriod,
                        FullData->Scale1X()->RangeHigh() * Section::SamplePeriod);
}

void TShowDlg::ZoomData4ScalesRendered(TRChart* Sender, QPainter&, int, int)
{
    DetailScale->SetRange(ZoomData4->Scale1X()->RangeLow() * Section::SamplePeriod,
                          ZoomData4->Scale1X()->RangeHigh() * Section::SamplePeriod);
}

void TShowDlg::Power1Click()
{
    Power1->setChecked(true);
    Impedance1->setChecked(false);
    Temperature1->setChecked(false);
    for (int layer = 1; layer <= 3; ++layer) {
        ZoomData1->SetLayerVisib(layer, layer == 2);
        ZoomData1->ScaleY(layer)->SetVisible(layer == 2);
    }
    ZoomData1->SetActiveLayer(2);
    ZoomData1->ShowGraf();
}

void TShowDlg::ResetLapTable()
{
    for (QStringList* list : FLapTexts)
        list->clear();
    FLapCount = 0;
    PaintBox->update();
}

void TShowDlg::BuildLapTable()
{
    PaintBox->update();
}

void TShowDlg::AddMarkerMenuItem(int Position, const QString& Name)
{
    LoescheMarker->addAction(Name)->setData(Position);
}
