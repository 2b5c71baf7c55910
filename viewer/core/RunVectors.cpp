#include "viewer/core/RunVectors.h"

#include <cstring>

namespace RunVectors {

void Fill(const uint8_t* samples, int n, TIntMatrix& data, TVector& power)
{
    if (n < 0 || !samples)
        n = 0;
    if (n == 0) {
        data.Resize(4, 1);
        power.Resize(1);
        return;
    }
    // The loop writes every cell of both.
    data.ResizeForOverwrite(4, n);
    power.ResizeForOverwrite(n);
    int32_t* row = data.Data();
    double* p = power.Data();
    for (int s = 0; s < n; ++s, row += 4) {
        int16_t v[4];
        std::memcpy(v, samples + std::size_t(s) * 8, 8);
        row[0] = v[0];
        row[1] = v[1];
        row[2] = v[2];
        row[3] = v[3];
        p[s] = double(int32_t(v[1]) * int32_t(v[2])) * 0.01;
    }
}

TZoomWindow InitialZoom(int rows)
{
    TZoomWindow z;
    z.First = int(rows * 0.1);
    z.Last = int(rows * 0.9);
    if (z.First == z.Last)
        ++z.Last;
    return z;
}

TSectionMarkers InitialSectionMarkers(int markerCount)
{
    TSectionMarkers m;
    m.Left = 1;
    m.Right = markerCount <= 1 ? 2 : markerCount;
    return m;
}

} // namespace RunVectors
