#pragma once
// The evaluation section between the two section markers and its statistics texts.
#include "framework/Matrix.h"
#include "viewer/core/Channels.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Section {

constexpr double SamplePeriod = 16.384 * 0.001; // seconds per sample

// Half-open range [First, Last) of sample numbers, taken from the marker positions as they
// are stored; they may lie outside the run.
struct TRange {
    int First = 1;
    int Last = 1;
    // In 64 bits: stored positions may lie two billion samples apart either way.
    int64_t Count() const { return Last > First ? int64_t(Last) - First : 0; }
    // The part of the range inside a run of sampleCount samples, within [1, sampleCount + 1).
    TRange Inside(int sampleCount) const;
};

// positions: the markers' positions in position order; leftMarker and rightMarker are
// 1-based numbers into them.
TRange Range(int sampleCount, const std::vector<int>& positions, int leftMarker, int rightMarker);

// "%02d%c%02d" of whole minutes and seconds of a number of samples.
QString DurationText(double samples);
// A sample number as whole seconds, ",0".
QString TimeText(double sample);

// Fills the Min, Max, Mean and Total rows for a run of at least two samples (returns false
// and leaves the texts alone otherwise). Only the samples of the section that exist in the
// run are read, and its duration and time on throttle count those alone; a section without
// any shows "n/a" for its values. Time's Min and Max texts show the stored positions.
bool ComputeTexts(const TIntMatrix& data, const TVector& power, const TVector& impedance, const TRange& range,
                  TReadoutTexts& texts);

} // namespace Section
