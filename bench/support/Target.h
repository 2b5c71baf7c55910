#pragma once
// A bench's figure beside the target it is held to. Printed, never asserted: a slow or busy
// machine must not fail a build, and the figure is read against the target by whoever runs it.
#include <cstdio>

namespace BenchTarget {

// "<what>: <figure><unit> (target ≤ <limit><unit>: met)", or "missed" when the figure is above.
inline void Print(const char* what, double figure, double limit, const char* unit, int decimals = 1)
{
    std::printf("%s: %.*f%s (target \u2264 %.*f%s: %s)\n", what, decimals, figure, unit, decimals, limit, unit,
                figure <= limit ? "met" : "missed");
}

} // namespace BenchTarget
