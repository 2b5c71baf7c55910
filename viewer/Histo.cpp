#include "viewer/Histo.h"

#include "chart/RChart.h"
#include "framework/ui/Application.h"
#include "framework/DateTime.h"
#include "framework/Formats.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/Printer.h"
#include "runs/GlobalDlg.h"
#include "viewer/PrintJob.h"
#include "viewer/PrintLogo.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cmath>

THistoDlg* HistoDlg = nullptr;

using Histogram::TAxis;

namespace {

constexpr uint32_t kSilver = 0xC0C0C0, kBlack = 0x000000, kRed = 0x0000FF, kGreen = 0x008000, kLime = 0x00FF00,
                   kCream = 0xF0FBFF;

void SetUpChart(TRChart* chart, const char* caption, uint32_t captionColour, uint32_t fill)
{
    chart->SetMouseAction(TRChart::MouseNone);
    chart->SetGridStyle(Qt::DotLine);
    chart->SetRightRim(30);
    chart->SetTopRim(20);
    chart->SetBottomRim(25);
    for (int layer = 2; layer <= TRChart::MaxLayers; ++layer)
        chart->ScaleY(layer)->SetVisible(false);
    chart->Scale1Y()->SetDecimals(0);
    chart->SetCaption(QString::fromLatin1(caption));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    chart->SetCaptionFont(font);
    chart->SetCaptionColor(ColorFromBGR(captionColour));
    chart->SetChartCol(ColorFromBGR(kSilver));
    chart->SetDataCol(ColorFromBGR(kBlack));
    chart->SetFillCol(ColorFromBGR(fill));
    chart->SetGridCol(ColorFromBGR(kCream));
}

// Left of the tick, 8 pixels off, centred on it.
void DrawTickText(QPainter& canvas, const QString& text, int x, int y)
{
    const QFontMetrics fm = canvas.fontMetrics();
    const int top = y - fm.height() / 2;
    canvas.drawText(x - 8 - fm.horizontalAdvance(text), top + fm.ascent(), text);
}

// The frame the window manager puts round a window. Until the window has been on screen its
// own frame is unknown; the parent's (a frame of the same manager) stands in for it.
QMargins FrameOf(const QWidget* window)
{
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        if (f != g)
            return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    return QMargins();
}

// The charts do not repaint on screen while a print changes their colours and rims; at the
// end they are switched back on and rendered.
class TNoAutoRedraw {
public:
    explicit TNoAutoRedraw(std::initializer_list<TRChart*> charts) : m_charts(charts)
    {
        for (TRChart* c : m_charts)
            c->SetAutoRedraw(false);
    }
    ~TNoAutoRedraw()
    {
        for (TRChart* c : m_charts) {
            c->SetAutoRedraw(true);
            c->ShowGraf();
        }
    }
    TNoAutoRedraw(const TNoAutoRedraw&) = delete;
    TNoAutoRedraw& operator=(const TNoAutoRedraw&) = delete;

private:
    std::vector<TRChart*> m_charts;
};

} // namespace

THistoDlg::THistoDlg(QWidget* parent)
    : TForm(parent, QStringLiteral("HistoDlg"), QStringLiteral("Histogram"), DialogBorder)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    PrintB = AddToolButton("PrintB", "&Print", "Print histogram", QStyle::SP_FileIcon, 0, 0);
    connect(PrintB, &QToolButton::clicked, this, &THistoDlg::PrintBClick);

    CurrentChart = Place(new TRChart(this), "CurrentChart", 0, 45, 100, 100);
    ThrottleChart = Place(new TRChart(this), "ThrottleChart", 0, 145, 100, 100);
    BreakChart = Place(new TRChart(this), "BreakChart", 0, 245, 100, 100);
    for (TRChart* chart : {CurrentChart, ThrottleChart, BreakChart}) {
        chart->setFocusPolicy(Qt::NoFocus);
        connect(chart, &TRChart::mouseDown, this, &THistoDlg::CurrentChartMouseDown);
        connect(chart, &TRChart::mouseUp, this, &THistoDlg::CurrentChartMouseUp);
    }
    connect(CurrentChart, &TRChart::mouseMove, this, &THistoDlg::CurrentChartMouseMove);
    connect(ThrottleChart, &TRChart::mouseMove, this, &THistoDlg::ThrottleChartMouseMove);
    connect(BreakChart, &TRChart::mouseMove, this, &THistoDlg::BreakChartMouseMove);
    connect(ThrottleChart, &TRChart::scaleTickDrawn, this, &THistoDlg::BreakChartScaleTickDrawn);
    connect(BreakChart, &TRChart::scaleTickDrawn, this, &THistoDlg::BreakChartScaleTickDrawn);

    StartupTimer = new QTimer(this);
    StartupTimer->setObjectName(QStringLiteral("StartupTimer"));
    StartupTimer->setInterval(200);
    StartupTimer->setSingleShot(true);
    connect(StartupTimer, &QTimer::timeout, this, &THistoDlg::StartupTimerTimer);

    FormCreate();
}

THistoDlg::~THistoDlg()
{
    StartupTimer->stop();
    if (FDragCursor)
        QApplication::restoreOverrideCursor();
}

void THistoDlg::FormCreate()
{
    const TKalvoOptions& o = *GlobalDlg->Options;
    SetUpChart(CurrentChart, "Current", kRed, kRed);
    CurrentChart->SetRange(1, 1, 0, Histogram::SaneLimit(TAxis::CurrentX, o.CurrentX),
                           Histogram::SaneLimit(TAxis::UpperY, o.CurrentY));
    CurrentChart->Scale1X()->SetCaption(QStringLiteral("& A"));
    CurrentChart->Scale1Y()->SetCaption(QStringLiteral("& %"));

    SetUpChart(ThrottleChart, "Throttle", kGreen, kGreen);
    ThrottleChart->SetBottomRim(0);
    ThrottleChart->SetRange(1, 0, 0, 100, Histogram::SaneLimit(TAxis::UpperY, o.ThrottleY));
    ThrottleChart->Scale1X()->SetCaption(QStringLiteral("& %"));
    ThrottleChart->Scale1Y()->SetCaption(QStringLiteral("& %"));

    SetUpChart(BreakChart, "Brake", kGreen, kLime);
    BreakChart->SetTopRim(0);
    // Its bars hang from the top edge: the caption goes under the panel, as "Throttle" is over it.
    BreakChart->SetCaptionBelow(true);
    BreakChart->SetRange(1, 0, Histogram::SaneLimit(TAxis::BrakeY, o.BrakeY), 100, 0);
    BreakChart->Scale1X()->SetCaption(QStringLiteral("& %"));
    BreakChart->Scale1Y()->SetCaption(QStringLiteral("& %"));
    // The window labels these ticks itself (the brake chart's negative ticks read positive).
    for (TRChart* chart : {ThrottleChart, BreakChart}) {
        chart->Scale1Y()->SetLabels(TScaleLabels::None);
        chart->Scale1Y()->SetMinTicks(5);
    }
}

void THistoDlg::FormShow()
{
    ShowHourglass();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = s ? s->size() : QSize(1024, 768);
    const QRect free = s ? s->availableGeometry() : QRect(QPoint(0, 0), screenSize);
    // Sized first, then placed: the window, frame and all, in the middle of the screen's free
    // area and never beyond it (a panel or a tall title bar leaves less than the screen).
    const QMargins frame = FrameOf(this);
    const int cw = std::min(int(screenSize.width() * 0.95), free.width() - frame.left() - frame.right());
    const int ch = std::min(int(screenSize.height() * 0.9), free.height() - frame.top() - frame.bottom());
    setFixedSize(cw, ch);
    const QSize outer(cw + frame.left() + frame.right(), ch + frame.top() + frame.bottom());
    setGeometry(QRect(free.topLeft() + QPoint((free.width() - outer.width()) / 2 + frame.left(),
                                              (free.height() - outer.height()) / 2 + frame.top()),
                      QSize(cw, ch)));

    PrintB->move(CurrentChart->LeftRim(), 0);
    const int B = PrintB->height();
    const int H = ch - B;
    CurrentChart->setGeometry(0, B + 1, cw, H / 3);
    const int currentBottom = CurrentChart->y() + CurrentChart->height();
    ThrottleChart->setGeometry(0, currentBottom + 1, cw, (H - (currentBottom - B + 1)) / 2);
    const int throttleBottom = ThrottleChart->y() + ThrottleChart->height();
    BreakChart->setGeometry(0, throttleBottom, cw, H - (throttleBottom - B + 1));

    for (TRChart* chart : {CurrentChart, ThrottleChart, BreakChart})
        chart->ClearGraf();
    EndDrag();
    StartupTimer->start();
}

void THistoDlg::StartupTimerTimer()
{
    StartupTimer->stop();
    int first = 1, last = 0;
    if (ShowDlg)
        ShowDlg->GetSectionRange(first, last);
    TGlobalDlg& g = *GlobalDlg;
    g.ClearHistograms(255);
    Histogram::Count(g.DataMatrix, first, last, g.CurrentVec, g.ThrottleVec, g.BreakVec);
    DrawHistograms();
    RestoreCursor();
}

void THistoDlg::DrawHistograms()
{
    const TGlobalDlg& g = *GlobalDlg;
    const struct {
        TRChart* chart;
        const TIntVector* bins;
        double sign;
    } histograms[] = {{CurrentChart, &g.CurrentVec, 1.0}, {ThrottleChart, &g.ThrottleVec, 1.0}, {BreakChart, &g.BreakVec, -1.0}};
    for (const auto& h : histograms) {
        h.chart->ClearGraf();
        const std::vector<double> shares = Histogram::Shares(*h.bins, h.sign);
        for (int i = 1; i <= int(shares.size()); ++i)
            h.chart->Bar3D(Histogram::BinWidth * (i - 1), 0, Histogram::BinWidth * i, shares[std::size_t(i - 1)], 5, 30);
        h.chart->ShowGraf();
    }
}

void THistoDlg::FormHide()
{
    StartupTimer->stop();
    EndDrag();
    TKalvoOptions& o = *GlobalDlg->Options;
    o.CurrentX = ClampTrunc(CurrentChart->Scale1X()->RangeHigh());
    o.CurrentY = ClampTrunc(CurrentChart->Scale1Y()->RangeHigh());
    o.ThrottleY = ClampTrunc(ThrottleChart->Scale1Y()->RangeHigh());
    o.BrakeY = ClampTrunc(BreakChart->Scale1Y()->RangeLow());
    o.Save();
    RestoreCursor();
}

void THistoDlg::FormKeyDown(QKeyEvent* event)
{
    const int key = (event->modifiers() & Qt::KeypadModifier) ? 0 : event->key();
    if (key == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    if (key && CaptionButton(event, {PrintB})) {
        event->accept();
        PrintBClick();
        return;
    }
    event->accept(); // no other key does anything here
}

void THistoDlg::SetDragCursor(Qt::CursorShape shape)
{
    for (TRChart* chart : {CurrentChart, ThrottleChart, BreakChart})
        chart->setCursor(shape);
    if (FDragCursor)
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
    FDragCursor = true;
}

void THistoDlg::EndDrag()
{
    FXDragging = false;
    FYDragging = false;
    FXDrag.reset();
    FYDrag.reset();
    FDragChart = nullptr;
    for (TRChart* chart : {CurrentChart, ThrottleChart, BreakChart})
        chart->unsetCursor();
    if (FDragCursor) {
        QApplication::restoreOverrideCursor();
        FDragCursor = false;
    }
}

void THistoDlg::CurrentChartMouseDown(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (Button == Qt::LeftButton && !FYDragging) {
        if (Sender != CurrentChart) {
            FDragChart = nullptr;
            return;
        }
        FDragChart = Sender;
        FXDrag.emplace(TAxis::CurrentX, X, ClampTrunc(Sender->Scale1X()->RangeHigh()));
        FXDragging = true;
        SetDragCursor(Qt::SizeHorCursor);
    } else if (Button == Qt::RightButton && !FXDragging) {
        FDragChart = Sender;
        if (Sender == BreakChart)
            FYDrag.emplace(TAxis::BrakeY, Y, ClampTrunc(Sender->Scale1Y()->RangeLow()));
        else
            FYDrag.emplace(TAxis::UpperY, Y, ClampTrunc(Sender->Scale1Y()->RangeHigh()));
        FYDragging = true;
        SetDragCursor(Qt::SizeVerCursor);
    } else {
        FDragChart = nullptr; // the drag flags stay until a release
    }
}

void THistoDlg::CurrentChartMouseUp(TRChart*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == Qt::LeftButton || Button == Qt::RightButton)
        EndDrag();
}

void THistoDlg::CurrentChartMouseMove(TRChart* Sender, Qt::KeyboardModifiers, int X, int Y)
{
    if (Sender != FDragChart || !FDragChart)
        return;
    if (FXDragging && FXDrag) {
        if (std::optional<int> v = FXDrag->Move(X, ClampTrunc(CurrentChart->Scale1X()->RangeHigh())))
            CurrentChart->Scale1X()->SetRangeHigh(*v);
    } else if (FYDragging) {
        YDragMove(CurrentChart, Y);
    }
}

void THistoDlg::ThrottleChartMouseMove(TRChart* Sender, Qt::KeyboardModifiers, int, int Y)
{
    if (Sender == FDragChart && FYDragging)
        YDragMove(ThrottleChart, Y);
}

void THistoDlg::BreakChartMouseMove(TRChart* Sender, Qt::KeyboardModifiers, int, int Y)
{
    if (Sender == FDragChart && FYDragging)
        YDragMove(BreakChart, Y);
}

void THistoDlg::YDragMove(TRChart* chart, int y)
{
    if (!FYDrag)
        return;
    TChartScale* scale = chart->Scale1Y();
    const bool brake = chart == BreakChart;
    const int now = ClampTrunc(brake ? scale->RangeLow() : scale->RangeHigh());
    if (std::optional<int> v = FYDrag->Move(y, now)) {
        if (brake)
            scale->SetRangeLow(*v);
        else
            scale->SetRangeHigh(*v);
    }
}

void THistoDlg::BreakChartScaleTickDrawn(TRChart* Sender, QPainter& Canvas, TChartScale* Scale, double Value, int X, int Y)
{
    if (!Scale || Scale->IsX() || Scale->Layer() != 1)
        return;
    DrawTickText(Canvas, Histogram::TickText(Value, Sender == BreakChart ? -1 : 1), X, Y);
}

void THistoDlg::PrintBClick()
{
    Printing::TPrinter printer;
    if (!PrintJob::Choose(printer, QPageLayout::Landscape, QStringLiteral("Kalvo - Histogram"),
                         QStringLiteral("Kalvo Histogram.pdf"), this))
        return;
    QPainter canvas;
    if (!canvas.begin(&printer.Device())) {
        Msg::Error(QStringLiteral("The printer could not be started. Check the printer and try again."), this);
        return;
    }
    PrintPage(canvas, printer);
    canvas.end();
}

void THistoDlg::PrintPage(QPainter& canvas, Printing::TPrinter& printer)
{
    TRChart* const charts[3] = {CurrentChart, ThrottleChart, BreakChart};
    TNoAutoRedraw noRedraw{CurrentChart, ThrottleChart, BreakChart};

    const Printing::DeviceCaps caps = printer.Caps();
    const int offx = caps.physicalOffsetX;
    const int offy = caps.physicalOffsetY;
    const int W = caps.physicalWidth - 2 * offx;
    const int H = caps.physicalHeight - 2 * offy;

    canvas.setFont(PrintJob::PrinterFont(font()));
    const int th = canvas.fontMetrics().height();
    const int tw = canvas.fontMetrics().horizontalAdvance(QLatin1Char('W'));
    const int L = offx + 5 * tw;
    const int T = offy + 2 * th;

    int rims[3];
    for (int i = 0; i < 3; ++i) {
        rims[i] = charts[i]->RightRim();
        charts[i]->SetRightRim(0);
    }
    // The printed size at scale 1 follows from the resolutions; nothing is printed to measure it.
    const double ratio = double(canvas.device()->logicalDpiX()) / std::max(1, CurrentChart->logicalDpiX());
    const double w1 = std::max(1.0, std::round(CurrentChart->width() * ratio));
    double heights = 0;
    for (TRChart* c : charts)
        heights += std::round(c->height() * ratio);
    heights = std::max(1.0, heights);
    double s = (W - 10 * tw) / w1;

    QImage logo;
    if (ShowDlg && ShowDlg->PrintLogoI)
        logo = ShowDlg->PrintLogoI->pixmap().toImage();
    if (logo.isNull())
        logo = PrintLogo::Wide();
    const QImage scaled = PrintJob::ScaledLogo(logo, th);
    // All three charts and the footer must fit the page.
    if (T + scaled.height() + th + heights * s + 3 * th > H)
        s = (H - T - scaled.height() - 4 * th) / heights;

    if (!scaled.isNull())
        canvas.drawImage(L, T, scaled);
    int y = T + scaled.height() + th;
    int x = L;
    for (TRChart* c : charts) {
        PrintJob::TPrintColours colours(c);
        int cx = L;
        c->CopyToOpenPrinter(canvas, cx, y, false, s);
        x = cx;
    }
    for (int i = 0; i < 3; ++i)
        charts[i]->SetRightRim(rims[i]);

    y += th;
    canvas.setPen(Qt::black);
    const int baseline = y + canvas.fontMetrics().ascent();
    const QString date = FormatShortDate(DateTimeNow());
    canvas.drawText(x - canvas.fontMetrics().horizontalAdvance(date), baseline, date);
    QString file;
    if (ShowDlg) {
        file = ShowDlg->FRunFileName;
        file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    }
    canvas.drawText(L, baseline, file);
}
