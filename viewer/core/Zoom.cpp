#include "viewer/core/Zoom.h"

#include "framework/Formats.h"
#include "viewer/core/Section.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zoom {
namespace {

int ClampInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Toward zero in 64 bits; NaN and infinities become 0 or the nearer bound.
int64_t Trunc64(double v)
{
    if (std::isnan(v))
        return 0;
    return TruncToInt(std::clamp(v, -9.0e18, 9.0e18)).value_or(0);
}

TWindow Around(int centre, int64_t width)
{
    const int64_t h = width / 2;
    return TWindow{ClampInt(int64_t(centre) - h), ClampInt(int64_t(centre) + h)};
}

} // namespace

bool BarsShown(int sampleCount, bool zoomDown)
{
    return sampleCount > MinSamples && zoomDown;
}

TBars OffBars(int sampleCount)
{
    return TBars{0, sampleCount > 1 ? double(sampleCount) : 1.0};
}

QString ZoomEntryText(bool zoomDown)
{
    return zoomDown ? QStringLiteral("Zoom off") : QStringLiteral("Zoom on");
}

QString ZoomHint(bool zoomDown)
{
    return zoomDown ? QStringLiteral("Turn off zoom") : QStringLiteral("Turn on zoom");
}

bool DragBar(TBars& bars, bool leftMoved)
{
    if (bars.Right - bars.Left > MinBarDistance)
        return true;
    if (leftMoved)
        bars.Left = bars.Right - MinBarDistance;
    else
        bars.Right = bars.Left + MinBarDistance;
    return false;
}

TWindow WindowOf(const TBars& bars)
{
    return TWindow{ClampInt(Trunc64(bars.Left)), ClampInt(Trunc64(bars.Right))};
}

TWindow ZoomIn(double width, int factor, int centre)
{
    int64_t w = factor != 0 ? Trunc64(width / factor) : Trunc64(width);
    if (w < MinZoomWidth)
        w = MinZoomWidth;
    return Around(centre, std::min(w, MaxZoomWidth));
}

TWindow ZoomOut(double width, int factor, int centre)
{
    const int64_t w = std::clamp<int64_t>(Trunc64(width * factor), 0, MaxZoomWidth);
    return Around(centre, w);
}

double ScrollStep(int panSpeed)
{
    return panSpeed * SamplesPerSecond;
}

TBars Scrolled(const TBars& bars, double delta)
{
    return TBars{bars.Left + delta, bars.Right + delta};
}

TBars AtStart(const TBars& bars)
{
    const double w = double(Trunc64(bars.Right - bars.Left));
    return TBars{0, w};
}

TBars AtEnd(const TBars& bars, double end)
{
    const double w = double(Trunc64(bars.Right - bars.Left));
    return TBars{end - w, end};
}

int Centre(double low, double high)
{
    return ClampInt(Trunc64((low + high) * 0.5));
}

int CursorSample(bool inPlot, int sampleCount, double x)
{
    if (!inPlot || sampleCount <= 1 || !(x >= 0) || !(x <= sampleCount))
        return -1;
    const int s = int(RoundToInt(x).value_or(0));
    return s == 0 ? 1 : s;
}

QString CursorTimeText(int sample)
{
    return QString::number(RoundToInt(sample * Section::SamplePeriod).value_or(0));
}

void CursorTexts(const TIntMatrix& data, const TVector& power, const TVector& impedance, int sample,
                 std::array<QString, Channels::Count>& row)
{
    if (sample < 1 || sample > data.NrOfRows()) {
        row.fill(QStringLiteral("n/a"));
        return;
    }
    for (int c = Channels::Temperature; c <= Channels::Throttle; ++c)
        row[std::size_t(c)] = QString::number(data(c + 1, sample));
    row[Channels::Power] = FormatFloat(QStringLiteral(",0.00"), power.Elem(sample));
    row[Channels::Time] = CursorTimeText(sample);
    row[Channels::Impedance] = FormatFloat(QStringLiteral(",0.0"), impedance.Elem(sample));
}

int StripHit(const std::vector<int>& markerX, int x, int r, int plotLeft, int plotRight)
{
    for (int i = 0; i + 1 < int(markerX.size()); ++i) {
        const int mx = markerX[std::size_t(i)];
        if (mx < plotLeft || mx > plotRight)
            continue;
        if (mx - r <= x && x <= mx + r)
            return i;
    }
    return -1;
}

QString LapHint(int index, const QStringList& lapTimes)
{
    return QStringLiteral("Lap ") + QString::number(index + 1) + QStringLiteral(" - ") + lapTimes.value(index) +
           QStringLiteral(" sec");
}

} // namespace Zoom
