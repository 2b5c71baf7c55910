#include "chart/RChart.h"

#include "chart/ScaleTicks.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

struct TRChart::Item {
    enum Kind { Line, Series, Mark, Bar } kind = Line;
    int layer = 1;
    QColor color, fill;
    int width = 1;
    std::vector<QPointF> points; // Line: real points; Mark: one; Bar: lower-left, upper-right
    TChartDataPtr data;
    double firstX = 1, step = 1, startX = 0;
    int shape = 0, depth = 0, angle = 0;
};

namespace {
// Pixels further out than this are pulled in, so the rasteriser never meets absurd coordinates.
constexpr double PixelLimit = 1e5;

double ClampPixel(double v, double lo, double hi)
{
    if (std::isnan(v))
        return v;
    return std::clamp(v, lo - PixelLimit, hi + PixelLimit);
}

// A polyline `lw` pixels wide as one bar per pixel column, from the lowest to the highest point
// the line reaches inside that column: the same pixels an aliased line covers, far cheaper
// than stroking a wide pen (screen painters only, one column a device pixel).
void DrawColumns(QPainter& p, const QRect& plot, const QPolygonF& line, const QColor& colour, int lw)
{
    const int w = plot.width();
    if (line.size() < 1 || w <= 0)
        return;
    constexpr float none = std::numeric_limits<float>::infinity();
    std::vector<float> lo(std::size_t(w), none), hi(std::size_t(w), -none);
    auto widen = [&](int c, double y) {
        const float f = float(y);
        lo[std::size_t(c)] = std::min(lo[std::size_t(c)], f);
        hi[std::size_t(c)] = std::max(hi[std::size_t(c)], f);
    };
    auto segment = [&](QPointF a, QPointF b) {
        const double xa = a.x() - plot.left(), xb = b.x() - plot.left();
        const double left = std::min(xa, xb), right = std::max(xa, xb);
        if (right < 0 || left >= w)
            return;
        const int c0 = std::max(0, int(std::floor(left))), c1 = std::min(w - 1, int(std::floor(right)));
        if (xb == xa) {
            widen(c0, a.y());
            widen(c0, b.y());
            return;
        }
        const double slope = (b.y() - a.y()) / (xb - xa);
        for (int c = c0; c <= c1; ++c) {
            const double from = std::max(double(c), left), to = std::min(double(c + 1), right);
            widen(c, a.y() + (from - xa) * slope);
            widen(c, a.y() + (to - xa) * slope);
        }
    };
    if (line.size() == 1)
        segment(line[0], line[0]);
    for (qsizetype i = 1; i < line.size(); ++i)
        segment(line[i - 1], line[i]);
    const int back = (lw - 1) / 2;
    QVector<QRect> bars;
    bars.reserve(w);
    for (int c = 0; c < w; ++c) {
        if (!(lo[std::size_t(c)] <= hi[std::size_t(c)]))
            continue;
        const int yTop = int(std::floor(lo[std::size_t(c)]));
        bars.append(QRect(plot.left() + c - back, yTop - back, lw, int(std::floor(hi[std::size_t(c)])) - yTop + lw));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRects(bars);
    p.setBrush(Qt::NoBrush);
}

// Between the x scale line and its labels' row.
constexpr int kLabelGap = 5;
// Kept clear between a unit at the chart's right edge and that edge, so no stroke of it is cut.
constexpr int kEdgeGap = 3;

// Fonts in pixels, so a painter scaled for a printer scales the text like everything else.
QFont PixelFont(const QFont& f)
{
    QFont r(f);
    r.setPixelSize(std::max(1, QFontInfo(f).pixelSize()));
    return r;
}
} // namespace

// ---- TChartScale ----

double TChartScale::RangeLow() const
{
    return IsX() ? m_chart->m_xLow : m_chart->LayerAt(m_layer).yLow;
}

double TChartScale::RangeHigh() const
{
    return IsX() ? m_chart->m_xHigh : m_chart->LayerAt(m_layer).yHigh;
}

void TChartScale::SetRangeLow(double v)
{
    SetRange(v, RangeHigh());
}

void TChartScale::SetRangeHigh(double v)
{
    SetRange(RangeLow(), v);
}

void TChartScale::SetRange(double low, double high)
{
    if (IsX())
        m_chart->SetXRange(low, high);
    else
        m_chart->SetYRange(m_layer, low, high);
    m_chart->Changed();
}

void TChartScale::SetMinRange(double v)
{
    m_minRange = std::max(0.0, v);
}

void TChartScale::SetVisible(bool v)
{
    m_visible = v;
    m_chart->Changed();
}

void TChartScale::SetColor(const QColor& c)
{
    m_color = c;
    m_chart->Changed();
}

void TChartScale::SetCaption(const QString& c)
{
    m_caption = c;
    m_chart->Changed();
}

void TChartScale::SetLabels(TScaleLabels l)
{
    m_labels = l;
    m_chart->Changed();
}

void TChartScale::SetUserTickText(const QString& t)
{
    m_userTicks = t;
    m_chart->Changed();
}

void TChartScale::SetMinTicks(int n)
{
    m_minTicks = n;
    m_chart->Changed();
}

void TChartScale::SetTickSpacing(double d)
{
    m_tickSpacing = d;
    m_chart->Changed();
}

void TChartScale::SetDecimals(int d)
{
    m_decimals = d;
    m_chart->Changed();
}

// ---- TCrossHair ----

void TCrossHair::SetMode(TMode m)
{
    m_mode = m;
    m_chart->CrossHairChanged();
}

void TCrossHair::SetPosX(double x)
{
    m_posX = x;
    m_chart->CrossHairChanged();
}

void TCrossHair::SetPosY(double y)
{
    m_posY = y;
    m_chart->CrossHairChanged();
}

void TCrossHair::SetColor(const QColor& c)
{
    m_color = c;
    m_chart->CrossHairChanged();
}

void TCrossHair::SetLineWidth(int w)
{
    m_width = std::max(1, w);
    m_chart->CrossHairChanged();
}

void TCrossHair::SetLayer(int layer)
{
    m_layer = std::clamp(layer, 1, TRChart::MaxLayers);
    m_chart->CrossHairChanged();
}

// ---- TRChart ----

TRChart::TRChart(QWidget* parent) : QWidget(parent)
{
    m_scaleX.reset(new TChartScale(this, 0));
    for (int i = 0; i < MaxLayers; ++i) {
        m_scaleY[std::size_t(i)].reset(new TChartScale(this, i + 1));
        m_scaleY[std::size_t(i)]->m_visible = i == 0; // further y scales show when asked to
    }
    m_cross[0].reset(new TCrossHair(this, 1));
    m_cross[1].reset(new TCrossHair(this, 2));
    m_captionFont = font();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TRChart::~TRChart() = default;

const TRChart::Layer& TRChart::LayerAt(int layer) const
{
    return m_layers[std::size_t(std::clamp(layer, 1, MaxLayers) - 1)];
}

TChartScale* TRChart::ScaleY(int layer)
{
    return m_scaleY[std::size_t(std::clamp(layer, 1, MaxLayers) - 1)].get();
}

const TChartScale* TRChart::ScaleY(int layer) const
{
    return m_scaleY[std::size_t(std::clamp(layer, 1, MaxLayers) - 1)].get();
}

void TRChart::SetXRange(double low, double high)
{
    const double minRange = m_scaleX->MinRange();
    if (high - low < minRange)
        high = low + minRange;
    m_xLow = low;
    m_xHigh = high;
}

void TRChart::SetYRange(int layer, double low, double high)
{
    const int i = std::clamp(layer, 1, MaxLayers);
    const double minRange = ScaleY(i)->MinRange();
    if (high - low < minRange)
        high = low + minRange;
    m_layers[std::size_t(i - 1)].yLow = low;
    m_layers[std::size_t(i - 1)].yHigh = high;
}

void TRChart::SetRange(int layer, double xLow, double yLow, double xHigh, double yHigh)
{
    SetXRange(xLow, xHigh);
    SetYRange(layer, yLow, yHigh);
    Changed();
}

void TRChart::SetLayerVisib(int layer, bool visible)
{
    if (layer < 1 || layer > MaxLayers)
        return;
    m_layers[std::size_t(layer - 1)].visible = visible;
    Changed();
}

bool TRChart::LayerVisib(int layer) const
{
    return layer >= 1 && layer <= MaxLayers && m_layers[std::size_t(layer - 1)].visible;
}

void TRChart::SetActiveLayer(int layer)
{
    m_activeLayer = std::clamp(layer, 1, MaxLayers);
    m_dirty = true; // the grid follows the active layer
}

void TRChart::SetChartCol(const QColor& c)
{
    m_chartColor = c;
    Changed();
}

void TRChart::SetGridCol(const QColor& c)
{
    m_gridColor = c;
    Changed();
}

void TRChart::SetWindCol(const QColor& c)
{
    m_windColor = c;
    Changed();
}

void TRChart::SetLineWidth(int w)
{
    m_lineWidth = std::max(1, w);
    Changed();
}

void TRChart::SetGridDx(double d)
{
    m_gridDx = d;
    Changed();
}

void TRChart::SetGridDy(double d)
{
    m_gridDy = d;
    Changed();
}

void TRChart::SetGridStyle(Qt::PenStyle s)
{
    m_gridStyle = s;
    Changed();
}

void TRChart::SetLeftRim(int v)
{
    m_rims[0] = std::max(0, v);
    Changed();
}

void TRChart::SetTopRim(int v)
{
    m_rims[1] = std::max(0, v);
    Changed();
}

void TRChart::SetRightRim(int v)
{
    m_rims[2] = std::max(0, v);
    Changed();
}

void TRChart::SetBottomRim(int v)
{
    m_rims[3] = std::max(0, v);
    Changed();
}

QRect TRChart::PlotRect() const
{
    return QRect(LeftRim(), TopRim(), std::max(1, width() - LeftRim() - RightRim()),
                 std::max(1, height() - TopRim() - BottomRim()));
}

void TRChart::SetCaption(const QString& c)
{
    m_caption = c;
    Changed();
}

void TRChart::SetCaptionFont(const QFont& f)
{
    m_captionFont = f;
    Changed();
}

void TRChart::SetCaptionColor(const QColor& c)
{
    m_captionColor = c;
    Changed();
}

QPoint TRChart::CaptionPos() const
{
    return m_captionPosSet ? m_captionPos : QPoint(0, -TopRim());
}

void TRChart::SetCaptionPos(const QPoint& p)
{
    m_captionPos = p;
    m_captionPosSet = true;
    Changed();
}

void TRChart::SetCaptionBelow(bool below)
{
    m_captionBelow = below;
    Changed();
}

QRect TRChart::ScaleCaptionRect(const TChartScale* scale) const
{
    return scale ? m_scaleCaptionRects[std::size_t(scale->Layer())] : QRect();
}

QRect TRChart::CaptionBox(const QRect& plot) const
{
    if (m_caption.isEmpty())
        return QRect();
    const QFontMetrics fm(PixelFont(m_captionFont));
    const QPoint at = m_captionBelow ? QPoint(plot.left(), plot.bottom() + 1 + kLabelGap) : plot.topLeft() + CaptionPos();
    return QRect(at, QSize(fm.horizontalAdvance(m_caption), fm.height()));
}

void TRChart::MoveTo(double x, double y)
{
    Item item;
    item.kind = Item::Line;
    item.layer = m_activeLayer;
    item.color = m_dataColor;
    item.width = m_lineWidth;
    item.points.emplace_back(x, y);
    m_items.push_back(std::move(item));
    Changed();
}

void TRChart::DrawTo(double x, double y)
{
    if (m_items.empty() || m_items.back().kind != Item::Line) {
        MoveTo(x, y);
        return;
    }
    m_items.back().points.emplace_back(x, y);
    Changed();
}

void TRChart::MarkAt(double x, double y, int shape)
{
    Item item;
    item.kind = Item::Mark;
    item.layer = m_activeLayer;
    item.color = m_dataColor;
    item.shape = ((shape % MarkShapeCount) + MarkShapeCount) % MarkShapeCount;
    item.points.emplace_back(x, y);
    m_items.push_back(std::move(item));
    Changed();
}

void TRChart::Bar3D(double llx, double lly, double urx, double ury, int depth, int angle)
{
    Item item;
    item.kind = Item::Bar;
    item.layer = m_activeLayer;
    item.color = m_dataColor;
    item.fill = m_fillColor;
    item.depth = std::max(0, depth);
    item.angle = angle;
    item.points.emplace_back(llx, lly);
    item.points.emplace_back(urx, ury);
    m_items.push_back(std::move(item));
    Changed();
}

void TRChart::AddSeries(TChartDataPtr data, double firstX, double step, double startX)
{
    if (!data)
        return;
    Item item;
    item.kind = Item::Series;
    item.layer = m_activeLayer;
    item.color = m_dataColor;
    item.width = m_lineWidth;
    item.data = std::move(data);
    item.firstX = firstX;
    item.step = step > 0 ? step : 1;
    item.startX = startX;
    m_items.push_back(std::move(item));
    Changed();
}

void TRChart::ClearGraf()
{
    m_items.clear();
    Changed();
}

void TRChart::SetSuppressPaint(bool s)
{
    m_suppress = s;
    if (!s)
        Changed();
}

void TRChart::SetEnvelope(bool on)
{
    m_envelope = on;
    Changed();
}

void TRChart::SetAutoRedraw(bool a)
{
    m_autoRedraw = a;
}

void TRChart::Changed()
{
    m_dirty = true;
    if (m_autoRedraw && !m_suppress)
        update();
}

void TRChart::CrossHairChanged()
{
    m_crossHairsOnly = true;
    if (m_autoRedraw && !m_suppress)
        update();
}

void TRChart::Invalidate()
{
    m_dirty = true;
    if (!m_suppress)
        update();
}

void TRChart::ShowGraf()
{
    m_dirty = true;
    if (!m_suppress)
        repaint();
}

QPointF TRChart::ToPixel(const QRect& plot, const Layer& layer, double x, double y) const
{
    const double dx = m_xHigh - m_xLow, dy = layer.yHigh - layer.yLow;
    const double px = plot.left() + (dx != 0 ? (x - m_xLow) / dx * plot.width() : 0.0);
    const double py = plot.top() + plot.height() - (dy != 0 ? (y - layer.yLow) / dy * plot.height() : 0.0);
    return QPointF(px, py);
}

QPoint TRChart::R2M(int layer, double x, double y) const
{
    const QRect plot = PlotRect();
    const QPointF p = ToPixel(plot, LayerAt(layer), x, y);
    auto toInt = [](double v) {
        if (!(v > -1e9))
            return -1000000000;
        if (v > 1e9)
            return 1000000000;
        return int(std::lround(v));
    };
    return QPoint(toInt(p.x()), toInt(p.y()));
}

QPointF TRChart::M2R(int layer, const QPoint& pixel) const
{
    const QRect plot = PlotRect();
    const Layer& l = LayerAt(layer);
    const double x = m_xLow + double(pixel.x() - plot.left()) / plot.width() * (m_xHigh - m_xLow);
    const double y = l.yLow + double(plot.top() + plot.height() - pixel.y()) / plot.height() * (l.yHigh - l.yLow);
    return QPointF(x, y);
}

void TRChart::SetMouseAction(TMouseAction a)
{
    m_mouseAction = a;
    m_dragCross = nullptr;
    m_panning = false;
}

// ---- painting ----

void TRChart::RenderGrid(QPainter& p, const QRect& plot)
{
    p.setPen(QPen(m_gridColor, 1, m_gridStyle));
    const ScaleTicks::TTicks tx =
        ScaleTicks::Make(m_xLow, m_xHigh, m_scaleX->MinTicks(), m_gridDx > 0 ? m_gridDx : m_scaleX->TickSpacing());
    const Layer& layer = LayerAt(m_activeLayer);
    const TChartScale* sy = ScaleY(m_activeLayer);
    const ScaleTicks::TTicks ty =
        ScaleTicks::Make(layer.yLow, layer.yHigh, sy->MinTicks(), m_gridDy > 0 ? m_gridDy : sy->TickSpacing());
    for (double v : tx.values) {
        const double x = std::floor(ToPixel(plot, layer, v, 0).x()) + 0.5;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom() + 1));
    }
    for (double v : ty.values) {
        const double y = std::floor(ToPixel(plot, layer, 0, v).y()) + 0.5;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + 1, y));
    }
}

void TRChart::RenderSeries(QPainter& p, const QRect& plot, const Item& item, const Layer& layer)
{
    const TChartData& data = *item.data;
    const int n = data.Count();
    if (n == 0 || !(m_xHigh > m_xLow))
        return;
    const double top = plot.top(), bottom = plot.bottom() + 1;
    auto pixel = [&](double x, double y) {
        QPointF q = ToPixel(plot, layer, x, y);
        q.setX(ClampPixel(q.x(), plot.left(), plot.right() + 1));
        q.setY(ClampPixel(q.y(), top, bottom));
        return q;
    };
    // The y mapping of ToPixel with its division taken out of the per-column work.
    const double yScale = layer.yHigh != layer.yLow ? plot.height() / (layer.yHigh - layer.yLow) : 0.0;
    const double yBase = plot.top() + plot.height();
    auto yPixel = [&](double y) { return ClampPixel(yBase - (y - layer.yLow) * yScale, top, bottom); };
    QPolygonF line;
    auto add = [&](const QPointF& q) {
        if (!std::isnan(q.y()))
            line.append(q);
    };
    if (!std::isfinite(m_xLow) || !std::isfinite(m_xHigh))
        return;
    const double x0 = item.firstX;
    // Sample indexes as doubles are clamped before they become ints.
    auto index = [n](double i) { return int(std::clamp(i, -1.0, double(n))); };
    if (item.startX < x0 && item.startX <= m_xHigh && x0 >= m_xLow)
        add(pixel(std::max(item.startX, m_xLow - (m_xHigh - m_xLow)), data.At(0)));
    // Visible samples: indexes whose x lies in the range, widened by one on each side.
    const double lo = std::ceil((m_xLow - x0) / item.step), hi = std::floor((m_xHigh - x0) / item.step);
    if (hi < 0 || lo > n - 1) {
        // Nothing inside: the line may still cross the plot between two samples.
        if (!(hi < -1 || lo > n)) {
            const int a = std::clamp(index(hi), 0, n - 1), b = std::clamp(index(lo), 0, n - 1);
            for (int i = a; i <= b; ++i)
                add(pixel(x0 + i * item.step, data.At(i)));
        }
    } else if (!m_envelope) {
        for (int i = std::max(0, index(lo) - 1); i <= std::min(n - 1, index(hi) + 1); ++i)
            add(pixel(x0 + i * item.step, data.At(i)));
        p.setPen(QPen(item.color, item.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        p.drawPolyline(line);
        return;
    } else {
        const int i0 = std::max(0, index(lo)), i1 = std::min(n - 1, index(hi));
        // One envelope column per device pixel: a printer gets its own resolution, not the
        // screen's columns blown up.
        const double sx = std::fabs(p.transform().m11());
        const bool screen = std::fabs(sx - 1) < 1e-9;
        const int w = screen ? plot.width() : std::max(1, int(std::lround(std::min(plot.width() * sx, 1e5))));
        const double colWidth = double(plot.width()) / w;
        auto colX = [&](int col) { return plot.left() + (col + 0.5) * colWidth; };
        if (i1 - i0 + 1 <= w) {
            for (int i = std::max(0, i0 - 1); i <= std::min(n - 1, i1 + 1); ++i)
                add(pixel(x0 + i * item.step, data.At(i)));
        } else {
            const std::vector<TColumnEnvelope> cols = data.Columns(x0, item.step, m_xLow, m_xHigh, w);
            int firstIndex = -1, lastIndex = -1;
            for (const TColumnEnvelope& c : cols)
                if (!c.Empty) {
                    if (firstIndex < 0)
                        firstIndex = c.FirstIndex;
                    lastIndex = c.LastIndex;
                }
            // Each column is one bar from its min to its max, stretched to the next column's first
            // sample so neighbours join; bars are far cheaper than stroking a wide polyline.
            const QPen pen(item.color, item.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
            const int lw = item.width, back = (lw - 1) / 2;
            int prevCol = -1;
            double prevY = 0;
            QVector<QRect> bars;
            QVector<QRectF> fineBars;
            (screen ? bars.reserve(w) : fineBars.reserve(w));
            for (int col = 0; col < w; ++col) {
                const TColumnEnvelope& c = cols[std::size_t(col)];
                if (c.Empty)
                    continue;
                const double x = colX(col);
                double yHigh = yPixel(c.Max), yLow = yPixel(c.Min);
                if (std::isnan(yHigh) || std::isnan(yLow))
                    continue;
                const double first = yPixel(c.First);
                if (prevCol >= 0 && prevCol + 1 < col && !std::isnan(first)) {
                    // a gap of empty columns: an ordinary line across it
                    p.setPen(pen);
                    p.drawLine(QPointF(colX(prevCol), prevY), QPointF(x, first));
                }
                const TColumnEnvelope* next = col + 1 < w ? &cols[std::size_t(col + 1)] : nullptr;
                if (next && !next->Empty) {
                    const double join = yPixel(next->First);
                    if (!std::isnan(join)) {
                        yHigh = std::min(yHigh, join);
                        yLow = std::max(yLow, join);
                    }
                }
                if (screen) {
                    const int yTop = int(std::floor(yHigh));
                    bars.append(QRect(plot.left() + col - back, yTop - back, lw, int(std::floor(yLow)) - yTop + lw));
                } else {
                    fineBars.append(QRectF(x - lw / 2.0, yHigh - lw / 2.0, lw, yLow - yHigh + lw));
                }
                prevCol = col;
                prevY = yPixel(c.Last);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(item.color);
            if (!fineBars.isEmpty())
                p.drawRects(fineBars);
            p.drawRects(bars);
            p.setBrush(Qt::NoBrush);
            // Lines in from the sample before the first column and out to the one after the last.
            for (std::size_t col = 0; col < cols.size(); ++col)
                if (!cols[col].Empty) {
                    if (firstIndex > 0)
                        add(pixel(x0 + (firstIndex - 1) * item.step, data.At(firstIndex - 1)));
                    add(QPointF(colX(int(col)), yPixel(cols[col].First)));
                    break;
                }
            if (line.size() >= 2) {
                p.setPen(pen);
                p.drawPolyline(line);
            }
            line.clear();
            if (prevCol >= 0 && lastIndex + 1 < n) {
                add(QPointF(colX(prevCol), prevY));
                add(pixel(x0 + (lastIndex + 1) * item.step, data.At(lastIndex + 1)));
            }
        }
    }
    if (line.isEmpty())
        return;
    if (std::fabs(std::fabs(p.transform().m11()) - 1) < 1e-9 && p.transform().isAffine() && !p.transform().isRotating()) {
        DrawColumns(p, plot, line, item.color, item.width);
        return;
    }
    if (line.size() == 1)
        line.append(line.front());
    p.setPen(QPen(item.color, item.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.drawPolyline(line);
}

void TRChart::RenderItems(QPainter& p, const QRect& plot)
{
    for (const Item& item : m_items) {
        const Layer& layer = LayerAt(item.layer);
        if (!layer.visible)
            continue;
        switch (item.kind) {
        case Item::Series:
            RenderSeries(p, plot, item, layer);
            break;
        case Item::Line: {
            QPolygonF line;
            for (const QPointF& r : item.points) {
                QPointF q = ToPixel(plot, layer, r.x(), r.y());
                if (std::isnan(q.x()) || std::isnan(q.y()))
                    continue;
                line.append(QPointF(ClampPixel(q.x(), plot.left(), plot.right()),
                                    ClampPixel(q.y(), plot.top(), plot.bottom())));
            }
            if (line.size() == 1)
                line.append(line.front());
            p.setPen(QPen(item.color, item.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
            p.drawPolyline(line);
            break;
        }
        case Item::Mark: {
            const QPointF c = ToPixel(plot, layer, item.points[0].x(), item.points[0].y());
            if (std::isnan(c.x()) || std::isnan(c.y()) || std::fabs(c.x()) > PixelLimit ||
                std::fabs(c.y()) > PixelLimit)
                break;
            const double r = 3.5;
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            p.setPen(QPen(item.color, 1));
            const bool filled = item.shape == MarkFilledSquare || item.shape == MarkFilledCircle;
            p.setBrush(filled ? QBrush(item.color) : QBrush(Qt::NoBrush));
            switch (item.shape) {
            case MarkSquare:
            case MarkFilledSquare:
                p.drawRect(box);
                break;
            case MarkCircle:
            case MarkFilledCircle:
                p.drawEllipse(box);
                break;
            case MarkCross:
                p.drawLine(box.topLeft(), box.bottomRight());
                p.drawLine(box.topRight(), box.bottomLeft());
                break;
            case MarkPlus:
                p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
                p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
                break;
            case MarkDiamond:
                p.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), QPointF(box.right(), c.y()),
                                         QPointF(c.x(), box.bottom()), QPointF(box.left(), c.y())}));
                break;
            default:
                p.drawPolygon(QPolygonF(
                    {QPointF(c.x(), box.top()), QPointF(box.right(), box.bottom()), QPointF(box.left(), box.bottom())}));
                break;
            }
            p.setBrush(Qt::NoBrush);
            break;
        }
        case Item::Bar: {
            QPointF a = ToPixel(plot, layer, item.points[0].x(), item.points[0].y());
            QPointF b = ToPixel(plot, layer, item.points[1].x(), item.points[1].y());
            if (std::isnan(a.x()) || std::isnan(a.y()) || std::isnan(b.x()) || std::isnan(b.y()))
                break;
            auto clampX = [&](double v) { return ClampPixel(v, plot.left(), plot.right()); };
            auto clampY = [&](double v) { return ClampPixel(v, plot.top(), plot.bottom()); };
            const QRectF front = QRectF(QPointF(clampX(a.x()), clampY(a.y())), QPointF(clampX(b.x()), clampY(b.y())))
                                     .normalized();
            const double rad = item.angle * M_PI / 180.0;
            const QPointF d(item.depth * std::cos(rad), -item.depth * std::sin(rad));
            p.setPen(QPen(item.color, 1));
            if (item.depth > 0) {
                p.setBrush(item.fill.darker(130));
                p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + d, front.bottomRight() + d,
                                         front.bottomRight()}));
                p.setBrush(item.fill.lighter(120));
                p.drawPolygon(
                    QPolygonF({front.topLeft(), front.topLeft() + d, front.topRight() + d, front.topRight()}));
            }
            p.setBrush(item.fill);
            p.drawRect(front);
            p.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
}

void TRChart::RenderCrossHairs(QPainter& p, const QRect& plot)
{
    for (const auto& ch : m_cross) {
        if (ch->Mode() == TCrossHair::Off)
            continue;
        const QPointF c = ToPixel(plot, LayerAt(ch->Layer()), ch->PosX(), ch->PosY());
        p.setPen(QPen(ch->Color(), ch->LineWidth(), Qt::SolidLine, Qt::FlatCap));
        if ((ch->Mode() == TCrossHair::Vertical || ch->Mode() == TCrossHair::Both) && std::fabs(c.x()) < PixelLimit)
            p.drawLine(QPointF(c.x(), plot.top()), QPointF(c.x(), plot.bottom() + 1));
        if ((ch->Mode() == TCrossHair::Horizontal || ch->Mode() == TCrossHair::Both) && std::fabs(c.y()) < PixelLimit)
            p.drawLine(QPointF(plot.left(), c.y()), QPointF(plot.right() + 1, c.y()));
    }
}

void TRChart::RenderScales(QPainter& p, const QRect& plot, const QRect& captionRect)
{
    const QFontMetrics fm(p.font());
    auto labelsOf = [](const TChartScale* s, const ScaleTicks::TTicks& t) {
        QStringList texts;
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            if (s->Labels() == TScaleLabels::Numeric)
                texts << ScaleTicks::Label(t.values[i], t);
            else if (s->Labels() == TScaleLabels::User)
                texts << s->UserTickText().split(QLatin1Char('|')).value(qsizetype(i));
            else
                texts << QString();
        }
        return texts;
    };
    const Layer& xLayer = LayerAt(1);
    m_scaleCaptionRects.fill(QRect());
    if (m_scaleX->Visible()) {
        TChartScale* s = m_scaleX.get();
        const ScaleTicks::TTicks t = ScaleTicks::Make(m_xLow, m_xHigh, s->MinTicks(), s->TickSpacing(), s->Decimals());
        const QStringList texts = labelsOf(s, t);
        const int y = plot.bottom() + 1;
        const int baseline = y + kLabelGap + fm.ascent();
        // The unit ends just inside the widget's right edge on the label row; labels give way
        // to it, and to a chart caption standing on that row.
        const QString caption = ScaleTicks::Caption(s->Caption(), t.exponent);
        const int captionLeft = width() - kEdgeGap - fm.horizontalAdvance(caption);
        const QRect below = captionRect.isValid() && m_captionBelow ? captionRect.adjusted(-4, 0, 4, 0) : QRect();
        p.setPen(QPen(s->Color(), 1));
        p.drawLine(plot.left(), y, plot.right() + 1, y);
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            const int x = int(std::floor(ToPixel(plot, xLayer, t.values[i], 0).x()));
            p.setPen(QPen(s->Color(), 1));
            p.drawLine(x, y, x, y + 4);
            const QString& text = texts[qsizetype(i)];
            const int w = fm.horizontalAdvance(text);
            const QRect box(x - w / 2, y + kLabelGap, w, fm.height());
            if (!text.isEmpty() && (caption.isEmpty() || x + w / 2 + 4 < captionLeft) && !box.intersects(below))
                p.drawText(box.left(), baseline, text);
            emit scaleTickDrawn(this, p, s, t.values[i], x, y);
        }
        if (!caption.isEmpty()) {
            p.setPen(QPen(s->Color(), 1));
            p.drawText(captionLeft, baseline, caption);
            m_scaleCaptionRects[0] = QRect(captionLeft, y + kLabelGap, fm.horizontalAdvance(caption), fm.height());
        }
    }
    int x = plot.left() - 1; // each further visible y scale stands left of the one before
    for (int layer = 1; layer <= MaxLayers; ++layer) {
        TChartScale* s = ScaleY(layer);
        if (!s->Visible())
            continue;
        const Layer& l = LayerAt(layer);
        const ScaleTicks::TTicks t = ScaleTicks::Make(l.yLow, l.yHigh, s->MinTicks(), s->TickSpacing(), s->Decimals());
        const QStringList texts = labelsOf(s, t);
        int widest = 0;
        p.setPen(QPen(s->Color(), 1));
        p.drawLine(x, plot.top(), x, plot.bottom() + 1);
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            const int y = int(std::floor(ToPixel(plot, l, 0, t.values[i]).y()));
            p.setPen(QPen(s->Color(), 1));
            p.drawLine(x - 4, y, x, y);
            const QString& text = texts[qsizetype(i)];
            if (!text.isEmpty()) {
                const int w = fm.horizontalAdvance(text);
                widest = std::max(widest, w);
                p.drawText(x - 6 - w, y - fm.height() / 2 + fm.ascent(), text);
            }
            emit scaleTickDrawn(this, p, s, t.values[i], x, y);
        }
        const QString caption = ScaleTicks::Caption(s->Caption(), t.exponent);
        if (!caption.isEmpty()) {
            // Over the labels, never reaching right of them into the plot area (where the
            // caption stands); with no room above the plot, below it on the x labels' row.
            const int w = fm.horizontalAdvance(caption);
            const int left = x - 6 - std::max(widest, w);
            const int room = plot.top() - fm.height();
            const int top = room >= 2 ? plot.top() - fm.height() - std::min(room, 5) : plot.bottom() + 1 + kLabelGap;
            p.setPen(QPen(s->Color(), 1));
            p.drawText(left, top + fm.ascent(), caption);
            m_scaleCaptionRects[std::size_t(layer)] = QRect(left, top, w, fm.height());
        }
        x -= widest + 12;
    }
}

void TRChart::Render(QPainter& p, const QRect& area, bool crossHairs)
{
    ++m_renderCount;
    const QRect plot = PlotRect();
    p.save();
    p.setFont(PixelFont(font()));
    // The rims and the plot area, each pixel filled once.
    const QColor wind = m_windColor.isValid() ? m_windColor : palette().color(QPalette::Window);
    const QRect inner = plot.intersected(area);
    p.fillRect(QRect(area.left(), area.top(), area.width(), inner.top() - area.top()), wind);
    p.fillRect(QRect(area.left(), inner.bottom() + 1, area.width(), area.bottom() - inner.bottom()), wind);
    p.fillRect(QRect(area.left(), inner.top(), inner.left() - area.left(), inner.height()), wind);
    p.fillRect(QRect(inner.right() + 1, inner.top(), area.right() - inner.right(), inner.height()), wind);
    p.fillRect(inner, m_chartColor);
    p.save();
    p.setClipRect(plot);
    RenderGrid(p, plot);
    RenderItems(p, plot);
    p.restore();

    p.save();
    p.translate(plot.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), plot.size()));
    emit dataRendered(this, p, plot.top(), plot.left());
    p.restore();

    if (crossHairs) {
        p.save();
        p.setClipRect(plot);
        RenderCrossHairs(p, plot);
        p.restore();
    }

    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot.adjusted(-1, -1, 0, 0));
    m_captionRect = CaptionBox(plot);
    RenderScales(p, plot, m_captionRect);
    p.save();
    emit scalesRendered(this, p, plot.top(), plot.left());
    p.restore();

    if (!m_caption.isEmpty()) {
        p.setFont(PixelFont(m_captionFont));
        p.setPen(m_captionColor);
        const QPoint at = m_captionRect.topLeft();
        p.drawText(QRect(at, QSize(std::max(1, width() - at.x()), QFontMetrics(p.font()).height())),
                   Qt::AlignLeft | Qt::AlignTop, m_caption);
    }
    p.restore();
}

void TRChart::paintEvent(QPaintEvent*)
{
    // A repaint that only the cross-hairs asked for draws them over the last picture; any other
    // (a changed property, an update() from outside, an expose) renders the picture anew.
    const bool crossHairsOnly = m_crossHairsOnly && !m_dirty;
    m_crossHairsOnly = false;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(std::max(1, int(std::ceil(width() * dpr))), std::max(1, int(std::ceil(height() * dpr))));
    const bool stale = m_cache.isNull() || m_cache.size() != pixels;
    if (m_suppress && stale) {
        QPainter p(this);
        p.fillRect(rect(), m_windColor.isValid() ? m_windColor : palette().color(QPalette::Window));
        return;
    }
    if (!m_suppress && (!crossHairsOnly || stale)) {
        if (stale)
            m_cache = QImage(pixels, QImage::Format_RGB32);
        m_cache.setDevicePixelRatio(dpr);
        m_dirty = false;
        QPainter ip(&m_cache);
        Render(ip, rect(), false);
    }
    QPainter p(this);
    p.drawImage(0, 0, m_cache);
    const QRect plot = PlotRect();
    p.setClipRect(plot);
    RenderCrossHairs(p, plot);
}

void TRChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        Changed();
        break;
    default:
        break;
    }
}

void TRChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Changed();
}

QPoint TRChart::PaintTo(QPainter& painter, const QPoint& topLeft, double scale)
{
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setClipRect(rect(), Qt::IntersectClip);
    Render(painter, rect(), true);
    painter.restore();
    return topLeft + QPoint(int(std::lround(width() * scale)), int(std::lround(height() * scale)));
}

void TRChart::CopyToOpenPrinter(QPainter& printer, int& x, int& y, bool, double scale)
{
    const int screenDpi = std::max(1, logicalDpiX());
    const int deviceDpi = printer.device() ? printer.device()->logicalDpiX() : screenDpi;
    const QPoint corner = PaintTo(printer, QPoint(x, y), double(deviceDpi) / screenDpi * scale);
    x = corner.x();
    y = corner.y();
}

// ---- mouse ----

TCrossHair* TRChart::CrossHairAt(const QPoint& pos)
{
    const QRect plot = PlotRect();
    TCrossHair* best = nullptr;
    double bestDist = 5; // pixels
    for (const auto& ch : m_cross) {
        if (ch->Mode() == TCrossHair::Off)
            continue;
        const QPointF c = ToPixel(plot, LayerAt(ch->Layer()), ch->PosX(), ch->PosY());
        double d = 1e300;
        if (ch->Mode() != TCrossHair::Horizontal)
            d = std::min(d, std::fabs(c.x() - pos.x()) - ch->LineWidth() / 2.0);
        if (ch->Mode() != TCrossHair::Vertical)
            d = std::min(d, std::fabs(c.y() - pos.y()) - ch->LineWidth() / 2.0);
        if (d <= bestDist) {
            bestDist = d;
            best = ch.get();
        }
    }
    return best;
}

void TRChart::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && PlotRect().contains(pos)) {
        if (m_mouseAction == MouseDragCrossHair)
            m_dragCross = CrossHairAt(pos);
        else if (m_mouseAction == MousePanHoriz) {
            m_panning = true;
            m_panAnchorX = pos.x();
            m_panLow = m_xLow;
            m_panHigh = m_xHigh;
        }
    }
    emit mouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TRChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QRect plot = PlotRect();
    if (m_dragCross && (event->buttons() & Qt::LeftButton)) {
        TCrossHair* ch = m_dragCross;
        const QPointF r = M2R(ch->Layer(), QPoint(std::clamp(pos.x(), plot.left(), plot.left() + plot.width()),
                                                  std::clamp(pos.y(), plot.top(), plot.top() + plot.height())));
        bool moved = false;
        if (ch->Mode() != TCrossHair::Horizontal && r.x() != ch->PosX()) {
            ch->m_posX = r.x();
            moved = true;
        }
        if (ch->Mode() != TCrossHair::Vertical && r.y() != ch->PosY()) {
            ch->m_posY = r.y();
            moved = true;
        }
        if (moved) {
            CrossHairChanged();
            emit crossHairMoved(this, ch);
        }
    } else if (m_panning && (event->buttons() & Qt::LeftButton)) {
        const double shift = double(pos.x() - m_panAnchorX) / plot.width() * (m_panHigh - m_panLow);
        if (m_xLow != m_panLow - shift) {
            m_xLow = m_panLow - shift;
            m_xHigh = m_panHigh - shift;
            Changed();
            emit zoomPan(this);
        }
    }
    emit mouseMove(this, event->modifiers(), pos.x(), pos.y());
    const QPointF r = M2R(m_activeLayer, pos);
    emit mouseMoveInChart(this, plot.contains(pos), event->modifiers(), r.x(), r.y());
}

void TRChart::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_dragCross = nullptr;
        m_panning = false;
    }
    emit mouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
}
