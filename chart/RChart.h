#pragma once
// TRChart: a chart widget of layers sharing one x range, each with its own y range, drawn with
// QPainter. Long data sets are drawn through their min/max envelope (ChartData.h), so a repaint
// costs in proportion to the plot width.
#include "chart/ChartData.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

class QPainter;
class TRChart;

// How a scale labels its ticks: numbers, the texts of UserTickText (separated by "|", one per
// tick from the low end), or not at all (the owner draws them in scaleTickDrawn).
enum class TScaleLabels { Numeric, User, None };

// The x scale of a chart or the y scale of one layer. The range lives in the chart, so setting
// it here is the same as SetRange on the chart. Only the x scale and the first y scale are
// visible at the start.
class TChartScale {
public:
    bool IsX() const { return m_layer == 0; }
    int Layer() const { return m_layer; } // 0 for the x scale
    double RangeLow() const;
    double RangeHigh() const;
    void SetRangeLow(double v);
    void SetRangeHigh(double v);
    void SetRange(double low, double high);
    // A range set narrower than this is widened from its low end.
    double MinRange() const { return m_minRange; }
    void SetMinRange(double v);
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    // "&" in the caption is replaced by the scale factor text ("x1000"), or dropped without one.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    TScaleLabels Labels() const { return m_labels; }
    void SetLabels(TScaleLabels l);
    QString UserTickText() const { return m_userTicks; }
    void SetUserTickText(const QString& t);
    int MinTicks() const { return m_minTicks; }
    void SetMinTicks(int n);
    // Distance of ticks in scale units; 0 chooses 1, 2 or 5 x 10^k for at least MinTicks.
    double TickSpacing() const { return m_tickSpacing; }
    void SetTickSpacing(double d);
    // Decimals of numeric labels; -1 chooses from the tick spacing.
    int Decimals() const { return m_decimals; }
    void SetDecimals(int d);

private:
    friend class TRChart;
    TChartScale(TRChart* chart, int layer) : m_chart(chart), m_layer(layer) {}
    TRChart* m_chart;
    int m_layer;
    double m_minRange = 0;
    bool m_visible = true;
    QColor m_color = Qt::black;
    QString m_caption;
    TScaleLabels m_labels = TScaleLabels::Numeric;
    QString m_userTicks;
    int m_minTicks = 5;
    double m_tickSpacing = 0;
    int m_decimals = -1;
};

// A cross-hair of a chart: a vertical and/or horizontal line at a real position of a layer.
class TCrossHair {
public:
    enum TMode { Off, Vertical, Horizontal, Both };
    int Number() const { return m_number; } // 1 or 2
    TMode Mode() const { return m_mode; }
    void SetMode(TMode m);
    double PosX() const { return m_posX; }
    void SetPosX(double x);
    double PosY() const { return m_posY; }
    void SetPosY(double y);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    int LineWidth() const { return m_width; }
    void SetLineWidth(int w);
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

private:
    friend class TRChart;
    TCrossHair(TRChart* chart, int number) : m_chart(chart), m_number(number) {}
    TRChart* m_chart;
    int m_number;
    TMode m_mode = Off;
    double m_posX = 0, m_posY = 0;
    QColor m_color = Qt::black;
    int m_width = 1;
    int m_layer = 1;
};

class TRChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxLayers = 8;
    enum TMouseAction { MouseNone, MousePanHoriz, MouseDragCrossHair };
    // Mark shapes; any other number given to MarkAt is taken modulo the count (24 a square,
    // 25 a circle).
    enum TMarkShape { MarkSquare, MarkCircle, MarkCross, MarkPlus, MarkDiamond, MarkTriangle, MarkFilledSquare,
                      MarkFilledCircle, MarkShapeCount };

    explicit TRChart(QWidget* parent = nullptr);
    ~TRChart() override;

    // Layers are 1..MaxLayers. The x range is one for all layers (the layers are joint): the x
    // values given to SetRange of any layer set it.
    void SetRange(int layer, double xLow, double yLow, double xHigh, double yHigh);
    void SetLayerVisib(int layer, bool visible);
    bool LayerVisib(int layer) const;
    int ActiveLayer() const { return m_activeLayer; }
    void SetActiveLayer(int layer);

    TChartScale* Scale1X() { return m_scaleX.get(); }
    const TChartScale* Scale1X() const { return m_scaleX.get(); }
    TChartScale* ScaleY(int layer);
    const TChartScale* ScaleY(int layer) const;
    TChartScale* Scale1Y() { return ScaleY(1); }
    TChartScale* Scale2Y() { return ScaleY(2); }
    TChartScale* Scale3Y() { return ScaleY(3); }

    // Colours: data (lines, marks, bar outlines), bar fill, plot area, grid, window (the rims).
    QColor DataColor() const { return m_dataColor; }
    void SetDataColor(const QColor& c) { m_dataColor = c; }
    void SetDataCol(const QColor& c) { SetDataColor(c); }
    QColor FillCol() const { return m_fillColor; }
    void SetFillCol(const QColor& c) { m_fillColor = c; }
    QColor ChartCol() const { return m_chartColor; }
    void SetChartCol(const QColor& c);
    QColor GridCol() const { return m_gridColor; }
    void SetGridCol(const QColor& c);
    QColor WindCol() const { return m_windColor; }
    void SetWindCol(const QColor& c);
    // Line width of polylines, in chart pixels.
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int w);
    // Grid spacing in real units of x and of the active layer's y; 0 puts the grid on the ticks.
    double GridDx() const { return m_gridDx; }
    void SetGridDx(double d);
    double GridDy() const { return m_gridDy; }
    void SetGridDy(double d);
    Qt::PenStyle GridStyle() const { return m_gridStyle; }
    void SetGridStyle(Qt::PenStyle s);

    // Space between the widget's edges and the plot area, in pixels.
    int LeftRim() const { return m_rims[0]; }
    int TopRim() const { return m_rims[1]; }
    int RightRim() const { return m_rims[2]; }
    int BottomRim() const { return m_rims[3]; }
    void SetLeftRim(int v);
    void SetTopRim(int v);
    void SetRightRim(int v);
    void SetBottomRim(int v);
    QRect PlotRect() const; // in widget pixels

    // Caption, drawn with its top-left at CaptionPos relative to the plot area's top-left
    // (default: the widget's top edge above the plot area's left edge).
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    QFont CaptionFont() const { return m_captionFont; }
    void SetCaptionFont(const QFont& f);
    QColor CaptionColor() const { return m_captionColor; }
    void SetCaptionColor(const QColor& c);
    QPoint CaptionPos() const;
    void SetCaptionPos(const QPoint& p);
    // Below, the caption stands in the bottom rim at the plot area's left edge, on the x labels'
    // row (for a chart whose top rim is 0); the x labels it would cover give way to it.
    bool CaptionBelow() const { return m_captionBelow; }
    void SetCaptionBelow(bool below);
    // Where the caption and each scale's caption (its unit) were drawn at the last rendering,
    // in chart pixels (advance width x font height); empty when not drawn.
    QRect CaptionRect() const { return m_captionRect; }
    QRect ScaleCaptionRect(const TChartScale* scale) const;

    // Items, drawn on the layer that is active when they are added, in the colours current then.
    void MoveTo(double x, double y);  // starts a polyline
    void DrawTo(double x, double y);  // continues it
    void MarkAt(double x, double y, int shape);
    void Bar3D(double llx, double lly, double urx, double ury, int depth, int angle);
    // A polyline through a whole data set read in place: sample i at (firstX + i * step, value).
    // With startX below firstX the line starts at (startX, value of the first sample).
    void AddSeries(TChartDataPtr data, double firstX = 1, double step = 1,
                   double startX = std::numeric_limits<double>::quiet_NaN());
    void ClearGraf();

    // While set, the chart is not rendered anew; the screen keeps its last picture.
    bool SuppressPaint() const { return m_suppress; }
    void SetSuppressPaint(bool s);
    // While off, changes of properties do not repaint; ShowGraf still does.
    bool AutoRedraw() const { return m_autoRedraw; }
    void SetAutoRedraw(bool a);
    // Renders the chart at once (unless painting is suppressed).
    void ShowGraf();
    // Moving a cross-hair repaints it over the last rendering; every other repaint, update()
    // included, renders the chart anew. Invalidate asks for that even in the middle of a
    // cross-hair move (a dataRendered or scalesRendered handler whose drawing changed).
    void Invalidate();

    // Real point of a layer to widget pixels, and back.
    QPoint R2M(int layer, double x, double y) const;
    QPointF M2R(int layer, const QPoint& pixel) const;

    TCrossHair* CrossHair1() { return m_cross[0].get(); }
    TCrossHair* CrossHair2() { return m_cross[1].get(); }
    TMouseAction MouseAction() const { return m_mouseAction; }
    void SetMouseAction(TMouseAction a);

    // Paints the whole chart onto any painter with its top-left at topLeft, one chart pixel
    // becoming `scale` device units; returns the painted lower-right corner (topLeft plus the
    // rounded painted size).
    QPoint PaintTo(QPainter& painter, const QPoint& topLeft, double scale);
    // As PaintTo, scaled in addition from the screen's to the painter's resolution; x and y
    // become the lower-right corner. The chart always prints in colour (blackAndWhite unused).
    void CopyToOpenPrinter(QPainter& printer, int& x, int& y, bool blackAndWhite, double scale);

    // Off strokes every visible sample as one polyline, as a chart without the envelope would;
    // only for measuring what the envelope saves.
    bool Envelope() const { return m_envelope; }
    void SetEnvelope(bool on);

    // How many times the chart was rendered (for tests of paint suppression).
    int RenderCount() const { return m_renderCount; }

signals:
    void crossHairMoved(TRChart* sender, TCrossHair* crossHair);
    void zoomPan(TRChart* sender);
    // x and y in real units of the active layer; inChart when inside the plot area.
    void mouseMoveInChart(TRChart* sender, bool inChart, Qt::KeyboardModifiers shift, double x, double y);
    // After the data: the canvas is translated to the plot area's top-left, (left, top) in
    // chart pixels, and clipped to the plot area.
    void dataRendered(TRChart* sender, QPainter& canvas, int top, int left);
    // After the scales: the canvas in chart pixels, (left, top) the plot area's top-left.
    void scalesRendered(TRChart* sender, QPainter& canvas, int top, int left);
    // For every tick drawn; x, y is the tick's place on the scale line in chart pixels.
    void scaleTickDrawn(TRChart* sender, QPainter& canvas, TChartScale* scale, double value, int x, int y);
    void mouseDown(TRChart* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(TRChart* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(TRChart* sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TChartScale;
    friend class TCrossHair;
    struct Layer {
        double yLow = 0, yHigh = 1;
        bool visible = true;
    };
    struct Item;

    void Changed(); // a property changed: render anew, on screen when AutoRedraw says so
    void CrossHairChanged(); // only the cross-hairs over the rendering moved
    void Render(QPainter& p, const QRect& area, bool crossHairs);
    void RenderItems(QPainter& p, const QRect& plot);
    void RenderSeries(QPainter& p, const QRect& plot, const Item& item, const Layer& layer);
    void RenderScales(QPainter& p, const QRect& plot, const QRect& captionRect);
    QRect CaptionBox(const QRect& plot) const;
    void RenderGrid(QPainter& p, const QRect& plot);
    void RenderCrossHairs(QPainter& p, const QRect& plot);
    void SetXRange(double low, double high);
    void SetYRange(int layer, double low, double high);
    const Layer& LayerAt(int layer) const;
    QPointF ToPixel(const QRect& plot, const Layer& layer, double x, double y) const;
    TCrossHair* CrossHairAt(const QPoint& pos);

    std::unique_ptr<TChartScale> m_scaleX;
    std::array<std::unique_ptr<TChartScale>, MaxLayers> m_scaleY;
    std::array<Layer, MaxLayers> m_layers;
    std::array<std::unique_ptr<TCrossHair>, 2> m_cross;
    std::vector<Item> m_items;
    double m_xLow = 0, m_xHigh = 1;
    int m_activeLayer = 1;
    QColor m_dataColor = Qt::black, m_fillColor = Qt::white, m_chartColor = Qt::white, m_gridColor = Qt::lightGray,
           m_windColor;
    int m_lineWidth = 1;
    double m_gridDx = 0, m_gridDy = 0;
    Qt::PenStyle m_gridStyle = Qt::DotLine;
    std::array<int, 4> m_rims{40, 10, 20, 25};
    QString m_caption;
    QFont m_captionFont;
    QColor m_captionColor = Qt::black;
    QPoint m_captionPos;
    bool m_captionPosSet = false;
    bool m_captionBelow = false;
    QRect m_captionRect;
    std::array<QRect, MaxLayers + 1> m_scaleCaptionRects; // [0] the x scale, [layer] a y scale
    bool m_suppress = false;
    bool m_autoRedraw = true;
    int m_renderCount = 0;
    QImage m_cache; // last rendering without the cross-hairs, also shown while painting is suppressed
    bool m_dirty = true;
    bool m_crossHairsOnly = false; // the repaint under way was asked for by cross-hair moves alone
    bool m_envelope = true;
    TMouseAction m_mouseAction = MouseNone;
    // Mouse drag state.
    TCrossHair* m_dragCross = nullptr;
    bool m_panning = false;
    int m_panAnchorX = 0;
    double m_panLow = 0, m_panHigh = 0;
};
