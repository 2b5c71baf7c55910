#pragma once
// The histogram window's arithmetic: how the samples of a section fall into 5-unit bins of
// current, throttle and brake, each bin's share, the tick labels, and the mouse drags that
// stretch the axes.
#include "framework/Matrix.h"

#include <QString>
#include <optional>
#include <vector>

namespace Histogram {

constexpr int CurrentColumn = 3;  // A
constexpr int ThrottleColumn = 4; // percent; negative values are brake
constexpr int BinWidth = 5;

// 1-based bins of a vector of n bins; 0 when the sample is not counted there.
int CurrentBin(int current, int n);   // current > 0
int ThrottleBin(int throttle, int n); // throttle > -5
int BrakeBin(int throttle, int n);    // throttle < 0

// Zeroes the three vectors, then counts rows first..last (inclusive) of data. The section is
// clamped to the rows that exist (marker positions from files are not checked); none when
// first > last. Each vector's size is read from the vector.
void Count(const TIntMatrix& data, int first, int last, TIntVector& current, TIntVector& throttle, TIntVector& brake);

// Each bin's share of the counted samples in percent, times sign (-1 draws brake downwards);
// a vector that counted nothing gives zeros.
std::vector<double> Shares(const TIntVector& bins, double sign = 1.0);

// "50 %" for a tick at 50 of the throttle chart or at -50 of the brake chart (sign -1).
QString TickText(double value, int sign);

// The limits of the axes the user drags.
enum class TAxis {
    CurrentX, // upper x limit of the current chart: 60..200 A, 20 A per 40 pixels
    UpperY,   // upper y limit of the current and throttle charts: 5..100 %, 5 % per 20 pixels
    BrakeY,   // lower y limit of the brake chart: -100..-5 %, 5 % per 20 pixels
};
int LowBound(TAxis axis);
int HighBound(TAxis axis);
// A limit read from "Kalvo.ini" that would give an empty or inverted axis (current x up to 1,
// upper y up to 0, brake y from 0) is moved into the drag range; any other value stays.
int SaneLimit(TAxis axis, int limit);

// One drag of one axis: anchored where the button went down (x for CurrentX, y otherwise)
// with the limit in force then. Move gives the limit to apply for a mouse position (also
// when it equals the old one), or nothing: at the anchor, or when the value would leave the
// range, in which case the drag re-anchors at the position with the limit now in force, so
// that a reversal takes effect from there.
class TAxisDrag {
public:
    TAxisDrag(TAxis axis, int anchor, int start) : FAxis(axis), FAnchor(anchor), FStart(start) {}
    std::optional<int> Move(int position, int limitNow);
    int Anchor() const { return FAnchor; }
    int Start() const { return FStart; }

private:
    TAxis FAxis;
    int FAnchor;
    int FStart;
};

} // namespace Histogram
