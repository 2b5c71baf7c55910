#pragma once
// Tick placement and labels shared by the chart's scales and the stand-alone scale strip.
#include <QString>
#include <vector>

namespace ScaleTicks {

struct TTicks {
    std::vector<double> values; // in scale units, rising
    double step = 0;
    int decimals = 0;
    int exponent = 0; // labels show value / 10^exponent
};

// Ticks at multiples of spacing (or of a 1, 2, 5 x 10^k step giving at least minTicks) within
// low..high (either order). decimals -1 chooses them from the step.
TTicks Make(double low, double high, int minTicks, double spacing = 0, int decimals = -1);
QString Label(double value, const TTicks& ticks);
// The caption with "&" replaced by the factor text of the exponent ("x1000"), or dropped.
QString Caption(const QString& caption, int exponent);

} // namespace ScaleTicks
