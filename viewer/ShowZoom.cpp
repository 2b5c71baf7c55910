// The main window's zoom window, scrolling, cursor read-out, lap hint, context menu, keys and
// the graph choice of the first detail chart.
#include "viewer/Show.h"
#include "viewer/ShowShared.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "devicelink/ui/Bootloader.h"
#include "framework/Mnemonic.h"
#include "runs/Global.h"
#include "viewer/PaintBox.h"
#include "viewer/core/Keys.h"
#include "viewer/core/Zoom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>

#include <optional>
#include <vector>

using namespace ShowShared;

namespace {

// Paint suppression of one chart for as long as the guard lives; the chart repaints on release.
class TSuppressPaint {
public:
    explicit TSuppressPaint(TRChart* chart) : m_chart(chart) { m_chart->SetSuppressPaint(true); }
    ~TSuppressPaint() { m_chart->SetSuppressPaint(false); }
    TSuppressPaint(const TSuppressPaint&) = delete;
    TSuppressPaint& operator=(const TSuppressPaint&) = delete;

private:
    TRChart* m_chart;
};

Zoom::TBars BarsOf(TRChart* full)
{
    return Zoom::TBars{full->CrossHair1()->PosX(), full->CrossHair2()->PosX()};
}

void SetBars(TRChart* full, const Zoom::TBars& bars)
{
    full->CrossHair1()->SetPosX(bars.Left);
    full->CrossHair2()->SetPosX(bars.Right);
}

int SampleCount()
{
    return GlobalDlg->DataMatrix.NrOfRows();
}

// The graph whose menu item is checked; none while the items are being switched over.
std::optional<Graphs::TGraph> CheckedGraph(const TShowDlg& w)
{
    if (w.Power1->isChecked())
        return Graphs::Power;
    if (w.Impedance1->isChecked())
        return Graphs::Impedance;
    if (w.Temperature1->isChecked())
        return Graphs::Temperature;
    return std::nullopt;
}

} // namespace

void TShowDlg::ConnectZoom()
{
    // Chart design: black bars 5 pixels wide.
    for (TCrossHair* bar : {FullData->CrossHair1(), FullData->CrossHair2()}) {
        bar->SetColor(Qt::black);
        bar->SetLineWidth(5);
        bar->SetMode(TCrossHair::Off);
    }
    const std::array<TRChart*, 4> details = {ZoomData1, ZoomData2, ZoomData3, ZoomData4};
    connect(FullData, &TRChart::crossHairMoved, this, &TShowDlg::FullDataCrossHairMove);
    connect(FullData, &TRChart::mouseUp, this, &TShowDlg::FullDataMouseUp);
    for (TRChart* c : details) {
        connect(c, &TRChart::zoomPan, this, &TShowDlg::ZoomData1ZoomPan);
        connect(c, &TRChart::mouseUp, this, &TShowDlg::ZoomData1MouseUp);
        connect(c, &TRChart::mouseDown, this, &TShowDlg::ZoomData1MouseDown);
    }
    for (TRChart* c : {FullData, ZoomData1, ZoomData2, ZoomData3, ZoomData4}) {
        connect(c, &TRChart::mouseMoveInChart, this, &TShowDlg::FullDataMouseMoveInChart);
        connect(c, &TRChart::mouseMove, this, &TShowDlg::ZoomData1MouseMove);
    }
    // The lap hint looks like the application's hints, in the window font, and never takes the
    // pointer: the pointer rests on the circle below it.
    LapHintL = new QLabel(this);
    LapHintL->setObjectName(QStringLiteral("LapHintL"));
    LapHintL->setPalette(QToolTip::palette());
    LapHintL->setAutoFillBackground(true);
    LapHintL->setFrameStyle(QFrame::Box | QFrame::Plain);
    LapHintL->setIndent(3);
    LapHintL->setAttribute(Qt::WA_TransparentForMouseEvents);
    LapHintL->hide();

    // Moving onto these leaves the strips, so the lap hint goes.
    const std::array<QWidget*, 6> leaving = {FullScale, ButtonPanel1, SectionsPanel,
                                             ScrollBox, ScrollBox->viewport(), PaintBox};
    for (QWidget* w : leaving)
        w->installEventFilter(this);

    connect(Zoomaus1, &QAction::triggered, this, &TShowDlg::Zoomaus1Click);
    connect(N2xZoom, &QAction::triggered, this, [this] { N2xZoomClick(N2xZoom); });
    connect(N4xZoom, &QAction::triggered, this, [this] { N2xZoomClick(N4xZoom); });
    connect(NM2xZoom, &QAction::triggered, this, [this] { NM2xZoomClick(NM2xZoom); });
    connect(NM4xZoom, &QAction::triggered, this, [this] { NM2xZoomClick(NM4xZoom); });
    connect(Impedance1, &QAction::triggered, this, &TShowDlg::Impedance1Click);
    connect(Temperature1, &QAction::triggered, this, &TShowDlg::Temperature1Click);
    connect(SelectGraphB, &QToolButton::clicked, this, &TShowDlg::SelectGraphBClick);

    // Nothing in the main window takes the keyboard focus, so the window's own key handler sees
    // every key first and no control scrolls or clicks on its own.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this)
            w->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
}

// ---- zoom mode and the zoom bars

void TShowDlg::ZoomBClick()
{
    const int N = SampleCount();
    const bool down = ZoomB->isChecked();
    if (Zoom::BarsShown(N, down)) {
        FullData->SetMouseAction(TRChart::MouseDragCrossHair);
        FZoomBarsMoved = true;
        for (TCrossHair* bar : {FullData->CrossHair1(), FullData->CrossHair2()})
            bar->SetMode(TCrossHair::Vertical);
        SetBars(FullData, Zoom::TBars{double(FZoomFirst), double(FZoomLast)});
        for (TRChart* c : FDetailCharts)
            c->SetMouseAction(TRChart::MousePanHoriz);
        FullDataMouseUp(nullptr, Qt::LeftButton, Qt::NoModifier, 0, 0);
    } else {
        for (TCrossHair* bar : {FullData->CrossHair1(), FullData->CrossHair2()})
            bar->SetMode(TCrossHair::Off);
        SetBars(FullData, Zoom::OffBars(N));
        FullData->SetMouseAction(TRChart::MouseNone);
        for (TRChart* c : FDetailCharts)
            c->SetMouseAction(TRChart::MouseNone);
        BarsToDetailCharts(nullptr, false);
    }
    Zoomaus1->setText(Zoom::ZoomEntryText(down));
    ZoomB->setToolTip(Zoom::ZoomHint(down));
}

void TShowDlg::Zoomaus1Click()
{
    ZoomB->setChecked(!ZoomB->isChecked());
    ZoomBClick();
}

// Every detail chart but `Except` takes the bars as its x range, with its graph's range from
// the channel table or with the y range it has.
void TShowDlg::BarsToDetailCharts(const TRChart* Except, bool ChannelRanges)
{
    const Zoom::TBars bars = BarsOf(FullData);
    for (std::size_t k = 0; k < FDetailCharts.size(); ++k) {
        TRChart* c = FDetailCharts[k];
        if (c == Except)
            continue;
        const double low = ChannelRanges ? FRangeLow[k] : c->Scale1Y()->RangeLow();
        const double high = ChannelRanges ? FRangeHigh[k] : c->Scale1Y()->RangeHigh();
        c->SetRange(1, bars.Left, low, bars.Right, high);
    }
}

void TShowDlg::FullDataCrossHairMove(TRChart* Sender, TCrossHair* CrossHair)
{
    Zoom::TBars bars = BarsOf(FullData);
    if (Zoom::DragBar(bars, CrossHair == FullData->CrossHair1())) {
        FZoomBarsMoved = true;
        if (GlobalDlg->Options->HighPerformance)
            FullDataMouseUp(Sender, Qt::LeftButton, Qt::NoModifier, 0, 0);
    } else {
        SetBars(FullData, bars);
    }
}

void TShowDlg::FullDataMouseUp(TRChart*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (!FZoomBarsMoved || !ZoomB->isChecked())
        return;
    FZoomBarsMoved = false;
    const Zoom::TWindow w = Zoom::WindowOf(BarsOf(FullData));
    FZoomFirst = w.First;
    FZoomLast = w.Last;
    // The channel ranges also end any change of the y ranges.
    BarsToDetailCharts(nullptr, true);
}

void TShowDlg::ZoomData1ZoomPan(TRChart* Sender)
{
    if (!ZoomB->isChecked())
        return;
    SetBars(FullData, Zoom::TBars{Sender->Scale1X()->RangeLow(), Sender->Scale1X()->RangeHigh()});
    const Zoom::TWindow w = Zoom::WindowOf(BarsOf(FullData));
    FZoomFirst = w.First;
    FZoomLast = w.Last;
    if (GlobalDlg->Options->HighPerformance)
        ZoomData1MouseUp(Sender, Qt::LeftButton, Qt::NoModifier, 0, 0);
}

void TShowDlg::ZoomData1MouseUp(TRChart* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (ZoomB->isChecked())
        BarsToDetailCharts(Sender, false);
}

void TShowDlg::N2xZoomClick(QAction* Sender)
{
    const double width = ZoomData1->Scale1X()->RangeHigh() - ZoomData1->Scale1X()->RangeLow();
    const Zoom::TWindow w = Zoom::ZoomIn(width, Sender == N2xZoom ? 2 : 4, FCursorSample);
    FZoomFirst = w.First;
    FZoomLast = w.Last;
    if (!ZoomB->isChecked())
        ZoomB->setChecked(true);
    ZoomBClick();
}

void TShowDlg::NM2xZoomClick(QAction* Sender)
{
    const double width = ZoomData1->Scale1X()->RangeHigh() - ZoomData1->Scale1X()->RangeLow();
    const Zoom::TWindow w = Zoom::ZoomOut(width, Sender == NM2xZoom ? 2 : 4, FCursorSample);
    FZoomFirst = w.First;
    FZoomLast = w.Last;
    if (!ZoomB->isChecked())
        ZoomB->setChecked(true);
    ZoomBClick();
}

// ---- cursor read-out, lap hint and context menu

void TShowDlg::FullDataMouseMoveInChart(TRChart*, bool InChart, Qt::KeyboardModifiers, double X, double)
{
    const TGlobalDlg& g = *GlobalDlg;
    FCursorSample = Zoom::CursorSample(InChart, SampleCount(), X);
    Zoom::CursorTexts(g.DataMatrix, g.PowerVec, g.ImpVec, FCursorSample, FReadoutText[RowCursor]);
    PaintReadoutRow(RowCursor);
}

void TShowDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    FormMouseMove(event->modifiers(), p.x(), p.y());
    QWidget::mouseMoveEvent(event);
}

void TShowDlg::FormMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    FReadoutText[RowCursor].fill(QStringLiteral("n/a"));
    const int h = FStripBitmaps[0].height();
    TRChart* chart = nullptr;
    if (ZoomData1->y() - h <= Y && Y <= ZoomData1->y())
        chart = ZoomData1;
    else if (FullData->y() - h <= Y && Y <= FullData->y())
        chart = FullData;
    if (!chart)
        return;
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    std::vector<int> xs;
    xs.reserve(std::size_t(sorted.Count()));
    for (int i = 0; i < sorted.Count(); ++i)
        xs.push_back(chart->x() + chart->R2M(1, sorted[i]->Position, chart->Scale1Y()->RangeLow()).x());
    const int r = h / 2;
    const int hit = Zoom::StripHit(xs, X, r, chart->x() + chart->LeftRim(), chart->x() + chart->width() - chart->RightRim());
    if (hit < 0) {
        HideLapHint();
        return;
    }
    const QString hint = Zoom::LapHint(hit, FLapColumns[0] ? *FLapColumns[0] : QStringList());
    setToolTip(hint);
    // Just above the circle: at its left edge, one circle diameter above the strip's top. Only
    // the window's right edge may push it left, so that it is read whole.
    LapHintL->setText(hint);
    LapHintL->adjustSize();
    const int stripTop = chart->y() - h;
    const int left = std::max(0, std::min(xs[std::size_t(hit)] - r, width() - LapHintL->width()));
    LapHintL->move(left, std::max(0, stripTop - h));
    LapHintL->raise();
    LapHintL->show();
}

void TShowDlg::HideLapHint()
{
    if (!toolTip().isEmpty())
        setToolTip(QString());
    if (LapHintL)
        LapHintL->hide();
}

void TShowDlg::ZoomData1MouseMove()
{
    HideLapHint();
}

void TShowDlg::leaveEvent(QEvent* event)
{
    HideLapHint();
    QWidget::leaveEvent(event);
}

bool TShowDlg::event(QEvent* event)
{
    // The window's hint is the lap hint's text; the label shows it, so a resting pointer must
    // not raise a second copy of it under the pointer.
    if (event->type() == QEvent::ToolTip && LapHintL && LapHintL->isVisible()) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool TShowDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        ZoomData1MouseMove();
    return QWidget::eventFilter(watched, event);
}

void TShowDlg::ZoomData1MouseDown(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (Button != Qt::RightButton)
        return;
    // The sample under the click, not the last one a move or a key left behind.
    const QPoint at(X, Y);
    FullDataMouseMoveInChart(Sender, Sender->PlotRect().contains(at), Shift, Sender->M2R(Sender->ActiveLayer(), at).x(), 0);
    if (SampleCount() > 1 && FCursorSample > 0)
        ContextPU->popup(Sender->mapToGlobal(at));
}

// ---- graph choice

void TShowDlg::ShowGraph(int Graph)
{
    const auto g = Graphs::TGraph(Graph);
    Power1->setChecked(g == Graphs::Power);
    Impedance1->setChecked(g == Graphs::Impedance);
    Temperature1->setChecked(g == Graphs::Temperature);
    const Graphs::TLook look = Graphs::Look(g);
    {
        const TSuppressPaint hold(ZoomData1);
        for (int layer = 1; layer <= 3; ++layer) {
            ZoomData1->SetLayerVisib(layer, layer == look.Layer);
            ZoomData1->ScaleY(layer)->SetVisible(layer == look.Layer);
        }
        ZoomData1->SetActiveLayer(look.Layer);
        ZoomData1->SetGridDy(look.GridDy);
    }
    SelectGraphB->setText(Graphs::Caption(g, Temperature1->isVisible()));
    SelectGraphB->setToolTip(Graphs::Hint(g, Temperature1->isVisible()));
}

void TShowDlg::Power1Click()
{
    ShowGraph(Graphs::Power);
}

void TShowDlg::Impedance1Click()
{
    ShowGraph(Graphs::Impedance);
}

void TShowDlg::Temperature1Click()
{
    ShowGraph(Graphs::Temperature);
}

void TShowDlg::SelectGraphBClick()
{
    if (const std::optional<Graphs::TGraph> checked = CheckedGraph(*this))
        ShowGraph(Graphs::Next(*checked, Temperature1->isVisible()));
}

// ---- keys

bool TShowDlg::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    using A = Keys::TAction;
    const Keys::TResult r = Keys::Dispatch(Key, Shift.testFlag(Qt::ShiftModifier), Shift.testFlag(Qt::ControlModifier),
                                           {ZoomB->isChecked(), Temperature1->isVisible()});
    auto checkOnly = [this](QAction* item) {
        for (QAction* a : {Power1, Impedance1, Temperature1})
            a->setChecked(a == item);
    };
    auto moveBars = [this](const Zoom::TBars& bars) {
        SetBars(FullData, bars);
        BarsToDetailCharts(nullptr, true);
    };
    switch (r.Action) {
    case A::None:
        break;
    case A::ToggleTemperature: {
        const Graphs::TToggle t =
            Graphs::ToggleTemperature(Temperature1->isVisible(), CheckedGraph(*this).value_or(Graphs::Power));
        // Made available first: the button's caption that ShowGraph writes depends on it.
        Temperature1->setVisible(t.Available);
        if (t.Show)
            ShowGraph(t.Graph);
        break;
    }
    case A::DeviceDetection:
        if (BootloaderDlg) {
            BootloaderDlg->SetDevice(nullptr, GlobalDlg->Options->BootLoaderSpeed, false);
            BootloaderDlg->exec();
        }
        break;
    case A::ScrollLeft:
    case A::ScrollRight: {
        const double step = Zoom::ScrollStep(GlobalDlg->Options->PanSpeed);
        moveBars(Zoom::Scrolled(BarsOf(FullData), r.Action == A::ScrollLeft ? -step : step));
        break;
    }
    case A::ZoomIn:
    case A::ZoomOut:
        FCursorSample = Zoom::Centre(ZoomData1->Scale1X()->RangeLow(), ZoomData1->Scale1X()->RangeHigh());
        if (r.Action == A::ZoomIn)
            N2xZoomClick(N2xZoom);
        else
            NM2xZoomClick(NM2xZoom);
        break;
    case A::Home:
        moveBars(Zoom::AtStart(BarsOf(FullData)));
        break;
    case A::End:
        moveBars(Zoom::AtEnd(BarsOf(FullData), FullData->Scale1X()->RangeHigh()));
        break;
    case A::ShowPower:
        checkOnly(Temperature1);
        SelectGraphBClick();
        break;
    case A::ShowImpedance:
        checkOnly(Power1);
        SelectGraphBClick();
        break;
    case A::ShowTemperature:
        checkOnly(Impedance1);
        SelectGraphBClick();
        break;
    case A::ToggleZoom:
        // Also on a disabled button; an enabled one then takes the letter and applies it.
        ZoomB->setChecked(!ZoomB->isChecked());
        break;
    }
    if (r.Consumed)
        Key = 0;
    return r.Consumed;
}

// The tool-bar button whose caption underlines the letter, when it is enabled; its click
// handler runs without toggling a toggle button, whose state the key table has set.
bool TShowDlg::ClickAccelerator(int Key)
{
    const std::array<QToolButton*, 11> buttons = {LoadB,    SaveB,  ImportB,  ZoomB, SelectGraphB, HistoB,
                                                  AnalyzeB, PrintB, OptionsB, InfoB, QuitB};
    QStringList captions;
    QList<bool> enabled;
    for (QToolButton* b : buttons) {
        captions << b->text();
        enabled << (b->isEnabled() && b->isVisible());
    }
    const int i = Keys::AcceleratorIndex(QChar(Key), captions, enabled);
    if (i < 0)
        return false;
    QToolButton* b = buttons[std::size_t(i)];
    if (b->isCheckable())
        emit b->clicked(b->isChecked());
    else
        b->click();
    return true;
}

void TShowDlg::keyPressEvent(QKeyEvent* event)
{
    const int letter = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    int key = letter;
    const bool consumed = FormKeyDown(key, mods);
    bool clicked = false;
    // The letter reaches the buttons after the key table, unless a control takes characters.
    const QWidget* focus = QApplication::focusWidget();
    const bool typing = focus && focus != this && focus->testAttribute(Qt::WA_InputMethodEnabled);
    if (!typing && Keys::IsAcceleratorKey(letter, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier),
                                          mods.testFlag(Qt::MetaModifier)))
        clicked = ClickAccelerator(letter);
    if (consumed || clicked)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
