#include "settings/FreqGraph.h"

#include "chart/RChart.h"
#include "framework/ui/Application.h"
#include "framework/Formats.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// The caption above the plot, the right rim and the rims for the scales.
constexpr int kTopRim = 30, kRightRim = 20, kBottomRim = 25;

double ClampHeight(double h)
{
    if (!(h >= 0)) // NaN too
        return 0;
    return h > Levels::MaxLevel ? Levels::MaxLevel : h;
}

} // namespace

TFreqGraph::TFreqGraph(TRChart* chart, TFreqGraphState state) : QObject(chart), FChart(chart), S(state)
{
    FChart->SetCaption(QStringLiteral("Frequency graph [Hz]"));
    FChart->SetRightRim(kRightRim);
    FChart->SetTopRim(kTopRim);
    FChart->SetBottomRim(kBottomRim);
    FChart->SetGridStyle(Qt::DotLine);
    FChart->SetMouseAction(TRChart::MouseNone);
    TChartScale* x = FChart->Scale1X();
    x->SetLabels(TScaleLabels::Numeric);
    x->SetDecimals(0);
    x->SetMinTicks(5);
    TChartScale* y = FChart->Scale1Y();
    y->SetLabels(TScaleLabels::User);
    y->SetMinTicks(3);
    // One tick per tick text.
    y->SetTickSpacing(Levels::TickLevelStep);
    for (int layer = 2; layer <= TRChart::MaxLayers; ++layer)
        FChart->ScaleY(layer)->SetVisible(false);

    connect(FChart, &TRChart::mouseMove, this,
            [this](TRChart*, Qt::KeyboardModifiers, int px, int py) { MouseMove(QPoint(px, py)); });
    connect(FChart, &TRChart::mouseDown, this,
            [this](TRChart*, Qt::MouseButton b, Qt::KeyboardModifiers, int px, int py) { MouseDown(b, QPoint(px, py)); });
    connect(FChart, &TRChart::mouseUp, this,
            [this](TRChart*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { MouseUp(b); });
    connect(FChart, &TRChart::scaleTickDrawn, this,
            [this](TRChart*, QPainter& canvas, TChartScale* scale, double value, int px, int py) {
                ScaleTickDrawn(canvas, scale, value, px, py);
            });
}

void TFreqGraph::SetUp(const QFont& windowFont)
{
    FChart->SetChartCol(ColorFromBGR(ChartColour));
    FChart->SetGridCol(ColorFromBGR(GridColour));
    FChart->SetDataColor(ColorFromBGR(DataColour));
    // Room for the widest tick text the scale could carry.
    FChart->SetLeftRim(QFontMetrics(windowFont).horizontalAdvance(QStringLiteral("8000000")));
    FChart->SetCaptionPos(QPoint(0, -FChart->TopRim()));
    FChart->SetRange(1, 0, 0, Levels::MaxColumn, Levels::MaxLevel);
    FChart->Scale1Y()->SetUserTickText(Levels::TickText());
}

void TFreqGraph::Draw()
{
    for (int i = 0; i < Levels::Columns; ++i)
        FLine[std::size_t(i)] = FMark[std::size_t(i)] = S.Levels[std::size_t(i)];
    FHighlighted = -1;
    Render();
}

void TFreqGraph::Render()
{
    const bool redraw = FChart->AutoRedraw();
    FChart->SetAutoRedraw(false);
    FChart->ClearGraf();
    const QColor blue = ColorFromBGR(DataColour);
    FChart->SetDataColor(blue);
    FChart->MoveTo(0, FLine[0]);
    for (int i = 1; i < Levels::Columns; ++i)
        FChart->DrawTo(i, FLine[std::size_t(i)]);
    for (int i = 0; i < Levels::Columns; ++i) {
        const bool marked = i == FHighlighted;
        FChart->SetDataColor(marked ? ColorFromBGR(MarkedColour) : blue);
        FChart->MarkAt(i, FMark[std::size_t(i)], marked ? MarkedShape : PointShape);
    }
    FChart->SetDataColor(blue);
    FChart->SetAutoRedraw(redraw);
    FChart->ShowGraf();
}

void TFreqGraph::Highlight(int column)
{
    if (column < 0)
        FChart->unsetCursor();
    else
        FChart->setCursor(Qt::PointingHandCursor);
    if (column == FHighlighted)
        return;
    FHighlighted = column;
    Render();
}

int TFreqGraph::NearestMarkInPixels(const QPoint& pixel, double& distance) const
{
    int best = -1;
    distance = 0;
    for (int i = 0; i < Levels::Columns; ++i) {
        const QPoint m = FChart->R2M(1, i, FMark[std::size_t(i)]);
        const double d = std::hypot(double(m.x() - pixel.x()), double(m.y() - pixel.y()));
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

int TFreqGraph::Nearest(const std::array<double, Levels::Columns>& heights, double x, double y)
{
    int best = 0;
    double bestDistance = 0;
    for (int i = 0; i < Levels::Columns; ++i) {
        const double d = std::hypot(x - i, y - heights[std::size_t(i)]);
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TFreqGraph::MouseMove(const QPoint& pixel)
{
    const QPointF real = FChart->M2R(1, pixel);
    if (FButtons == Qt::NoButton) {
        double distance = 0;
        const int nearest = NearestMarkInPixels(pixel, distance);
        const bool inChart = FChart->PlotRect().contains(pixel);
        const bool hit = nearest >= 0 && distance <= HoverPixels && inChart;
        Highlight(hit ? nearest : -1);
        const double x = hit ? double(nearest) : real.x();
        if (std::isfinite(x) && TruncToInt(x) != std::optional<int64_t>(S.SelectedColumn)) {
            const int64_t column = RoundToInt(std::clamp(x, -1.0, double(Levels::Columns))).value_or(0);
            S.SelectedColumn = int32_t(std::clamp<int64_t>(column, 0, Levels::MaxColumn));
            FChart->update(); // the x scale marks the new column
        }
        return;
    }
    const double y = real.y();
    if (S.GrabbedLine < 0 || !(y >= 0 && y <= Levels::MaxLevel))
        return;
    const std::size_t selected = std::size_t(std::clamp(S.SelectedColumn, 0, Levels::MaxColumn));
    if (FButtons & Qt::LeftButton) {
        FLine[std::size_t(S.GrabbedLine)] = y;
        S.Levels[selected] = int32_t(std::trunc(y));
        FMark[std::size_t(S.GrabbedMark)] = y;
    } else {
        // The whole curve moves by whole levels; it may leave 0..129 until the release.
        const double d = std::trunc(y - S.Levels[selected]);
        for (int i = 0; i < Levels::Columns; ++i) {
            FLine[std::size_t(i)] += d;
            S.Levels[std::size_t(i)] = ClampTrunc(FLine[std::size_t(i)]);
            FMark[std::size_t(i)] = S.Levels[std::size_t(i)];
        }
        FMark[std::size_t(S.GrabbedMark)] = S.Levels[selected];
    }
    emit ColumnInfo();
    Render();
}

void TFreqGraph::MouseDown(Qt::MouseButton button, const QPoint& pixel)
{
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const bool first = FButtons == Qt::NoButton;
    FButtons |= button;
    // Only a highlighted point can be taken: the chart then shows the hand.
    const bool hand = FChart->testAttribute(Qt::WA_SetCursor) && FChart->cursor().shape() == Qt::PointingHandCursor;
    if (!first || S.GrabbedLine >= 0 || !hand)
        return;
    emit Grabbed();
    const QPointF real = FChart->M2R(1, pixel);
    S.GrabbedLine = Nearest(FLine, real.x(), real.y());
    S.GrabbedMark = Nearest(FMark, real.x(), real.y());
    FChart->setCursor(Qt::SizeVerCursor);
    emit ColumnInfo();
}

void TFreqGraph::MouseUp(Qt::MouseButton button)
{
    FButtons &= ~Qt::MouseButtons(button);
    for (int i = 0; i < Levels::Columns; ++i) {
        FLine[std::size_t(i)] = ClampHeight(FLine[std::size_t(i)]);
        FMark[std::size_t(i)] = ClampHeight(FMark[std::size_t(i)]);
        S.Levels[std::size_t(i)] = int32_t(std::trunc(FLine[std::size_t(i)]));
    }
    Render();
    const bool wasGrabbed = S.GrabbedLine >= 0;
    S.GrabbedLine = S.GrabbedMark = -1;
    FChart->unsetCursor();
    if (wasGrabbed)
        emit ColumnInfo();
}

void TFreqGraph::ScaleTickDrawn(QPainter& canvas, TChartScale* scale, double value, int x, int y)
{
    if (!scale->IsX() || value != S.SelectedColumn || S.Printing)
        return;
    const QString text = QString::number(S.SelectedColumn);
    const QFontMetrics fm(canvas.font());
    const QPen pen = canvas.pen();
    canvas.setPen(ColorFromBGR(MarkedColour));
    canvas.drawText(x - fm.horizontalAdvance(text) / 2, y + fm.height() / 2 + fm.ascent(), text);
    canvas.setPen(pen);
    emit ColumnInfo();
}

QPoint TFreqGraph::PrintAt(QPainter& printer, const QPoint& topLeft, double scale, bool printColours)
{
    const QColor chart = FChart->ChartCol(), grid = FChart->GridCol(), wind = FChart->WindCol();
    const bool redraw = FChart->AutoRedraw();
    FChart->SetAutoRedraw(false);
    if (printColours) {
        FChart->SetChartCol(Qt::white);
        FChart->SetGridCol(ColorFromBGR(ChartColour));
        FChart->SetWindCol(Qt::white);
    }
    int x = topLeft.x(), y = topLeft.y();
    FChart->CopyToOpenPrinter(printer, x, y, false, scale);
    if (printColours) {
        FChart->SetChartCol(chart);
        FChart->SetGridCol(grid);
        FChart->SetWindCol(wind);
    }
    FChart->SetAutoRedraw(redraw);
    return QPoint(x, y);
}

QPoint TFreqGraph::PrintedCorner(const QPainter& printer, const QPoint& topLeft, double scale) const
{
    const int screenDpi = std::max(1, FChart->logicalDpiX());
    const int deviceDpi = printer.device() ? printer.device()->logicalDpiX() : screenDpi;
    const double s = double(deviceDpi) / screenDpi * scale;
    return topLeft + QPoint(int(std::lround(FChart->width() * s)), int(std::lround(FChart->height() * s)));
}
