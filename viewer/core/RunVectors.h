#pragma once
// What the run loader derives from a run's samples and counts.
#include "framework/Matrix.h"

#include <cstdint>

namespace RunVectors {

// Sizes the matrix to n rows of Temperature, Voltage, Current, Throttle (at least one row)
// and the power vector to n elements, then fills both from n 8-byte sample records in the
// file's layout: power = Voltage x Current x 0.01.
void Fill(const uint8_t* samples, int n, TIntMatrix& data, TVector& power);

struct TZoomWindow {
    int First = 0;
    int Last = 1;
};
// 10 % .. 90 % of the rows, never empty.
TZoomWindow InitialZoom(int rows);

struct TSectionMarkers {
    int Left = 1;
    int Right = 2;
};
TSectionMarkers InitialSectionMarkers(int markerCount);

} // namespace RunVectors
