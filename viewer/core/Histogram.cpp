#include "viewer/core/Histogram.h"

#include "framework/Formats.h"

#include <algorithm>

namespace Histogram {

int CurrentBin(int current, int n)
{
    return current > 0 && n > 0 ? std::min(current / BinWidth + 1, n) : 0;
}

int ThrottleBin(int throttle, int n)
{
    // Integer division truncates toward zero: -4..4 all land in bin 1.
    const int bin = throttle / BinWidth + 1;
    return bin >= 1 && n > 0 ? std::min(bin, n) : 0;
}

int BrakeBin(int throttle, int n)
{
    return throttle < 0 && n > 0 ? std::min(-(throttle / BinWidth) + 1, n) : 0;
}

void Count(const TIntMatrix& data, int first, int last, TIntVector& current, TIntVector& throttle, TIntVector& brake)
{
    current.Fill(0);
    throttle.Fill(0);
    brake.Fill(0);
    if (data.NrOfColumns() < ThrottleColumn)
        return;
    first = std::max(first, 1);
    last = std::min(last, data.NrOfRows());
    const int nc = current.NrOfElem(), nt = throttle.NrOfElem(), nb = brake.NrOfElem();
    for (int i = first; i <= last; ++i) {
        const int c = data(CurrentColumn, i);
        const int t = data(ThrottleColumn, i);
        if (const int b = CurrentBin(c, nc))
            current[b] += 1;
        if (const int b = ThrottleBin(t, nt))
            throttle[b] += 1;
        if (const int b = BrakeBin(t, nb))
            brake[b] += 1;
    }
}

std::vector<double> Shares(const TIntVector& bins, double sign)
{
    const int n = bins.NrOfElem();
    double total = 0;
    for (int i = 1; i <= n; ++i)
        total += bins[i];
    if (total < 1)
        total = 1;
    std::vector<double> shares(std::size_t(std::max(n, 0)));
    for (int i = 1; i <= n; ++i)
        shares[std::size_t(i - 1)] = bins[i] / total * 100.0 * sign;
    return shares;
}

QString TickText(double value, int sign)
{
    return FormatFloat(QStringLiteral("0"), sign * value) + QStringLiteral(" %");
}

int LowBound(TAxis axis)
{
    switch (axis) {
    case TAxis::CurrentX: return 60;
    case TAxis::UpperY: return 5;
    case TAxis::BrakeY: return -100;
    }
    return 0;
}

int HighBound(TAxis axis)
{
    switch (axis) {
    case TAxis::CurrentX: return 200;
    case TAxis::UpperY: return 100;
    case TAxis::BrakeY: return -5;
    }
    return 0;
}

int SaneLimit(TAxis axis, int limit)
{
    switch (axis) {
    case TAxis::CurrentX: return limit <= 1 ? LowBound(axis) : limit; // the axis starts at 1
    case TAxis::UpperY: return limit <= 0 ? LowBound(axis) : limit;
    case TAxis::BrakeY: return limit >= 0 ? HighBound(axis) : limit;
    }
    return limit;
}

std::optional<int> TAxisDrag::Move(int position, int limitNow)
{
    if (position == FAnchor)
        return std::nullopt;
    // Moving left raises the current chart's x limit, moving down raises a y limit; each
    // direction is held only at the bound it moves toward.
    const bool x = FAxis == TAxis::CurrentX;
    const int pixels = x ? 40 : 20;
    const int units = x ? 20 : 5;
    const int distance = position > FAnchor ? position - FAnchor : FAnchor - position;
    const bool raising = x ? position < FAnchor : position > FAnchor;
    const int value = FStart + (raising ? 1 : -1) * units * (distance / pixels);
    if (raising ? value <= HighBound(FAxis) : value >= LowBound(FAxis))
        return value;
    FAnchor = position;
    FStart = limitNow;
    return std::nullopt;
}

} // namespace Histogram
