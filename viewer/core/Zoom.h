#pragma once
// The zoom window of the detail charts, the scroll step, the sample under the mouse and its
// read-out texts, and the lap hint over the marker strips: arithmetic without windows, so the
// main window only moves bars and charts with what these return.
#include "framework/Matrix.h"
#include "viewer/core/Channels.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace Zoom {

constexpr int MinSamples = 10;            // zoom mode needs more samples than this
constexpr double MinBarDistance = 123;    // samples between the zoom bars
constexpr int MinZoomWidth = 62;          // samples, the narrowest window zooming in gives
constexpr double SamplesPerSecond = 61.03515625; // 1000 / 16.384
// Zooming out stops here, so repeated presses can never overflow the sample numbers.
constexpr int64_t MaxZoomWidth = int64_t(1) << 30;

// Positions of the zoom bars in samples; Left is the first cross-hair, Right the second.
struct TBars {
    double Left = 0, Right = 1;
};

// First and last sample of a zoom window.
struct TWindow {
    int First = 0, Last = 1;
};

// Zoom mode shows the bars only for runs of more than MinSamples samples.
bool BarsShown(int sampleCount, bool zoomDown);
// Where the bars rest while zoom mode is off: the whole run, 0..N (0..1 for fewer than 2 samples).
TBars OffBars(int sampleCount);
// The menu entry and the hint of the zoom button for its down state.
QString ZoomEntryText(bool zoomDown);
QString ZoomHint(bool zoomDown);

// A bar was dragged: true when the bars are more than MinBarDistance apart (the window may be
// taken); otherwise the moved bar is pushed back to exactly MinBarDistance from the other.
bool DragBar(TBars& bars, bool leftMoved);
// The window of the bars, each truncated toward zero (clamped into int).
TWindow WindowOf(const TBars& bars);

// Zoom in by factor (2 or 4) from a window `width` samples wide, around centre: at least
// MinZoomWidth wide, half of it on each side (truncated).
TWindow ZoomIn(double width, int factor, int centre);
// Zoom out by factor around centre, at most MaxZoomWidth wide; it may reach past the run.
TWindow ZoomOut(double width, int factor, int centre);

// The arrow keys' step in samples for PanSpeed seconds.
double ScrollStep(int panSpeed);
// Both bars moved by delta samples (negative to the left), not held inside the run.
TBars Scrolled(const TBars& bars, double delta);
// The same width (truncated) from sample 0, or ending at `end`.
TBars AtStart(const TBars& bars);
TBars AtEnd(const TBars& bars, double end);
// The centre of an x range, truncated toward zero: where the Up and Down keys zoom.
int Centre(double low, double high);

// The sample under the mouse at real x, or -1 when there is none: the mouse must be inside
// the plot, the run must have more than one sample and 0 <= x <= N. Halves round to even and
// sample 0 reads as sample 1.
int CursorSample(bool inPlot, int sampleCount, double x);
// Whole seconds of sample s, halves to even, without separators ("16" for sample 1000).
QString CursorTimeText(int sample);
// The cursor row of the read-out: every channel's text for sample s of the run, or "n/a"
// everywhere when s is -1 (or outside the data).
void CursorTexts(const TIntMatrix& data, const TVector& power, const TVector& impedance, int sample,
                 std::array<QString, Channels::Count>& row);

// The marker circle of a strip under window-x `x`: markers in position order at window-x
// markerX[i]; the last one opens no lap and circles outside plotLeft..plotRight are not drawn,
// so neither counts. r is half the strip's height. Returns the marker's index, -1 for none.
int StripHit(const std::vector<int>& markerX, int x, int r, int plotLeft, int plotRight);
// "Lap <i + 1> - <lap time i> sec"; lapTimes is the lap table's time column.
QString LapHint(int index, const QStringList& lapTimes);

} // namespace Zoom
