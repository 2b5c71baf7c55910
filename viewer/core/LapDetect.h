#pragma once
// Automatic lap detection from the throttle alone: a running median smooths the throttle, the
// run learns its own threshold, minimum high-throttle stretch and minimum lap length, and a
// marker lands on the first low sample after each long high-throttle stretch. Kept analysis
// markers are fixed points: no marker is placed within the minimum lap length before one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace LapDetect {

// Samples 1..Count of one column, Stride values apart (the run's matrix holds four columns).
struct TColumn {
    const int32_t* First = nullptr;
    int Count = 0;
    std::ptrdiff_t Stride = 1;
    int32_t operator[](int sample) const { return First[std::ptrdiff_t(sample - 1) * Stride]; }
};

struct TSettings {
    double Sensibility = 50; // percent; used within 1..100
    int MinLapTime = 10;     // seconds; used within 5..99
};

struct TResult {
    std::vector<int> Positions; // the new markers, ascending
    int Last = 1;               // the last marker placed or kept marker passed, or 1
    // What the detection learnt, for tests and the curious.
    int Trimmed = 0;   // samples looked at after cutting the trailing low throttle
    int Window = 0;    // half-width of the median window
    int Threshold = 0; // a sample is high when its median is at least this
    int MinRun = 0;    // shortest high stretch that counts as a straight
    int MinGap = 0;    // shortest lap in samples
};

// Half-width of the median window for a sensibility (clamped into 1..100).
int WindowOf(double sensibility);

// keptPositions: the positions of the analysis markers that stay, in position order.
TResult Detect(const TColumn& throttle, const std::vector<int>& keptPositions, const TSettings& settings);

// The running median of samples 1..n over the window i-w..i+w clamped to 1..Count, as the
// detection computes it (exact; a counting histogram where the values allow it).
std::vector<double> RunningMedian(const TColumn& values, int n, int w);

} // namespace LapDetect
