#pragma once
// The evaluation section between the two section markers and its statistics texts.
#include "framework/Matrix.h"
#include "viewer/core/Channels.h"

#include <QString>
#include <vector>

namespace Section {

constexpr double SamplePeriod = 16.384 * 0.001; // seconds per sample

// Half-open range [First, Last) of sample numbers, taken from the marker positions as they
// are stored; they may lie outside the run.
struct TRange {
    int First = 1;
    int Last = 1;
    int Count() const { return Last > First ? Last - First : 0; }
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
// run are read; a section without any shows "n/a" for its values.
bool ComputeTexts(const TIntMatrix& data, const TVector& power, const TVector& impedance, const TRange& range,
                  TReadoutTexts& texts);

} // namespace Section
