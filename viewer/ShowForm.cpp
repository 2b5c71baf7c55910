#include "viewer/Show.h"
#include "viewer/ShowShared.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "framework/Ansi.h"
#include "framework/ui/Application.h"
#include "framework/Formats.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "runs/KalvoFile.h"
#include "runs/KalvoFileInfo.h"
#include "viewer/Histo.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Info.h"
#include "viewer/Load.h"
#include "viewer/PaintBox.h"
#include "viewer/Save.h"
#include "devicelink/ui/Banner.h"
#include "devicelink/ui/Maker.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"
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


using namespace ShowShared;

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
        QToolButton* b = ToolBarButton(Make<QToolButton>(ButtonPanel1, name), caption, hint, glyph);
        b->setCursor(Qt::PointingHandCursor);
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
    AdPB->setToolTip(TBanner::Hint());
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
    auto header = [this](const char* name, bool edge) -> QFrame* {
        if (edge)
            return Make<TEdgePanel>(SectionsPanel, name);
        return Make<QFrame>(SectionsPanel, name);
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
    FBannerBitmaps = std::make_unique<TBanner>(AdPB, ButtonPanel1, AdTimer);
    // The banner stands at the right end of the tool bar, in line with the charts' right rim.
    FBannerBitmaps->PlaceBox = [this](int slideWidth) {
        AdPB->setGeometry(width() - slideWidth - FullData->RightRim(), AdPB->y(), slideWidth, AdPB->height());
    };
    connect(AdTimer, &QTimer::timeout, this, &TShowDlg::AdTimerTimer);
    connect(AdPB, &TPaintBox::Paint, this, &TShowDlg::AdPBPaint);
    connect(AdPB, &TPaintBox::Click, this, &TShowDlg::AdPBClick);

    // Each concern wires its own handlers.
    ConnectZoom();

    ConnectMarkers();

    ConnectPrinting();

    ConnectDialogs();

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
    if (!GlobalDlg) {
        GlobalDlg = new TGlobalDlg(qApp);
        if (!GlobalDlg->DataFolderOK)
            Msg::Show(nullptr,
                      QStringLiteral("Standard folder for import/load/save not found and could not be created.\n\n"
                                     "Output is redirected to ")
                          + QDir::toNativeSeparators(ProgramFolder()),
                      QStringLiteral("Error"), Msg::Icon::Stop, Msg::Buttons::Ok);
    }
    // The data module has no palette: the system's colours of the run tables come from here.
    GlobalDlg->RowColors[0] = palette().color(QPalette::Button).rgb();
    GlobalDlg->HighlightColor = palette().color(QPalette::Highlight).rgb();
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
    Components::KeepHints(this);
    ZoomB->setChecked(false);
    Power1->setChecked(true);
    Impedance1->setChecked(false);
    Temperature1->setChecked(false);
    FZoomBarsMoved = false;
    FModified = false;
    AdTimer->setInterval(TBanner::FadeInterval);
    FBannerBitmaps->FormShow(font());
    FormResize();
    ShowRun();
    const QFontMetrics fm(font());
    setMinimumSize(Layout::MinimumSize(FLapRowHeight, fm.horizontalAdvance(Maker::CompanyName()), Right(QuitB)));
    WebL->setText(Maker::WebAddress());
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
    in.BannerWidth = FBannerBitmaps->Slide().width();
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
    FBannerBitmaps->SetHeight(AdPB->height());
    update();
}

void TShowDlg::AdTimerTimer()
{
    FBannerBitmaps->Tick();
}

void TShowDlg::AdPBPaint(TPaintBox* sender)
{
    if (QPainter* canvas = sender->Canvas())
        FBannerBitmaps->Paint(*canvas);
}

void TShowDlg::AdPBClick()
{
    FBannerBitmaps->Click();
}
