#pragma once
// The frequency-graph editor on a chart: 33 columns of levels drawn as a line with a mark on
// every point, a highlighted point within 5 pixels of the mouse, dragging one point (left
// button) or the whole curve (right button), clamping on release, the selected column's tick
// in green, and painting at a position and scale for the print-out.
#include "settings/core/Levels.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>

class QFont;
class QPainter;
class TChartScale;
class TRChart;

// The window's members the editor works on.
struct TFreqGraphState {
    Levels::TCurve& Levels;
    int32_t& SelectedColumn; // -1 until the window is first shown
    int32_t& GrabbedLine;    // the chart items of the point being dragged, -1 when none
    int32_t& GrabbedMark;
    const bool& Printing;    // no column number on the tick while the print-out is made
};

class TFreqGraph : public QObject {
    Q_OBJECT
public:
    static constexpr int HoverPixels = 5;
    static constexpr uint32_t ChartColour = 0xC0C0C0; // 0x00BBGGRR
    static constexpr uint32_t GridColour = 0xF0FBFF;
    static constexpr uint32_t DataColour = 0xFF0000;
    static constexpr uint32_t MarkedColour = 0x008000;
    static constexpr int PointShape = 24;
    static constexpr int MarkedShape = 25;

    // Gives the chart the graph's design and follows its mouse.
    TFreqGraph(TRChart* chart, TFreqGraphState state);

    // At the window's first showing: colours, the left rim from the window's font, the caption
    // above the plot, the ranges and the y tick texts.
    void SetUp(const QFont& windowFont);
    // Redraws the chart from the levels.
    void Draw();

    // Mouse handling, fed by the chart's events (pixels of the chart).
    void MouseMove(const QPoint& pixel);
    void MouseDown(Qt::MouseButton button, const QPoint& pixel);
    void MouseUp(Qt::MouseButton button);
    void ScaleTickDrawn(QPainter& canvas, TChartScale* scale, double value, int x, int y);

    // Paints the chart with its top left at topLeft, one chart pixel becoming scale printer
    // pixels (after the step from the screen's to the printer's resolution); in print colours
    // (white chart and window, silver grid) when asked. Returns the lower right corner.
    QPoint PrintAt(QPainter& printer, const QPoint& topLeft, double scale, bool printColours);
    // Where PrintAt would end, without painting.
    QPoint PrintedCorner(const QPainter& printer, const QPoint& topLeft, double scale) const;

    int Highlighted() const { return FHighlighted; }
    // Heights of the line points and marks as the chart holds them (levels until a drag).
    const std::array<double, Levels::Columns>& LineHeights() const { return FLine; }
    const std::array<double, Levels::Columns>& MarkHeights() const { return FMark; }
    TRChart* Chart() const { return FChart; }

signals:
    // A point was taken: the settings count as modified.
    void Grabbed();
    // The selected column or its level changed: the read-outs follow.
    void ColumnInfo();

private:
    void Render();
    void Highlight(int column);
    int NearestMarkInPixels(const QPoint& pixel, double& distance) const;
    static int Nearest(const std::array<double, Levels::Columns>& heights, double x, double y);

    TRChart* FChart;
    TFreqGraphState S;
    std::array<double, Levels::Columns> FLine{};
    std::array<double, Levels::Columns> FMark{};
    int FHighlighted = -1;
    Qt::MouseButtons FButtons;
};
