#include "chart/ScaleTicks.h"

#include <algorithm>
#include <cmath>

namespace ScaleTicks {

namespace {
constexpr int MaxTicks = 200;

int CountIn(double lo, double hi, double step)
{
    return int(std::floor(hi / step + 1e-9) - std::ceil(lo / step - 1e-9)) + 1;
}

double NiceStep(double lo, double hi, int minTicks)
{
    const double range = hi - lo;
    double step = std::pow(10.0, std::ceil(std::log10(range)));
    static const double shrink[] = {0.5, 0.4, 0.5}; // 10 -> 5 -> 2 -> 1
    for (int i = 0; i < 60; ++i) {
        if (CountIn(lo, hi, step) >= minTicks)
            return step;
        step *= shrink[i % 3];
    }
    return step;
}
} // namespace

TTicks Make(double low, double high, int minTicks, double spacing, int decimals)
{
    TTicks t;
    double lo = std::min(low, high), hi = std::max(low, high);
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi <= lo)
        return t;
    minTicks = std::clamp(minTicks, 2, 50);
    t.step = spacing > 0 ? spacing : NiceStep(lo, hi, minTicks);
    if (!(t.step > 0) || CountIn(lo, hi, t.step) > MaxTicks)
        t.step = NiceStep(lo, hi, 2);
    const double maxAbs = std::max(std::fabs(lo), std::fabs(hi));
    if (maxAbs >= 1e5 || (maxAbs > 0 && maxAbs < 1e-2))
        t.exponent = 3 * int(std::floor(std::log10(maxAbs) / 3));
    const double first = std::ceil(lo / t.step - 1e-9);
    const int n = std::min(CountIn(lo, hi, t.step), MaxTicks);
    for (int i = 0; i < n; ++i) {
        double v = (first + i) * t.step;
        if (std::fabs(v) < t.step * 1e-9)
            v = 0; // no "-0"
        t.values.push_back(v);
    }
    if (decimals >= 0)
        t.decimals = decimals;
    else {
        const double shown = t.step / std::pow(10.0, t.exponent);
        t.decimals = std::clamp(int(std::ceil(-std::log10(shown) - 1e-9)), 0, 6);
    }
    return t;
}

QString Label(double value, const TTicks& ticks)
{
    return QString::number(value / std::pow(10.0, ticks.exponent), 'f', ticks.decimals);
}

QString Caption(const QString& caption, int exponent)
{
    const int amp = int(caption.indexOf(QLatin1Char('&')));
    if (amp < 0)
        return caption;
    QString factor;
    if (exponent != 0)
        factor = QStringLiteral("x") + QString::number(std::pow(10.0, exponent), 'g', 12);
    QString text = caption.left(amp) + factor + caption.mid(amp + 1);
    return text.trimmed();
}

} // namespace ScaleTicks
