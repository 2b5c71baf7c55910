#include "viewer/core/LapDetect.h"

#include "framework/Formats.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace LapDetect {

namespace {

constexpr double SamplesPerSecond = 61.03515625;
constexpr double WindowFactor = 0.6103515625; // samples per hundredth of a second
constexpr int ThresholdCap = 75;
constexpr int TrailingThrottle = 5;
constexpr std::size_t BufferCapacity = 1000;
constexpr int32_t HistogramSpan = 256; // wider value ranges use a sorted window

struct TStats {
    double Mean = 0;
    double Deviation = 0; // divisor count - 1; a single value deviates by 0
};

TStats StatsOf(const std::vector<double>& values)
{
    TStats s;
    double sum = 0, squares = 0;
    for (double v : values) {
        sum += v;
        squares += v * v;
    }
    const double count = double(values.size());
    s.Mean = sum / count;
    if (values.size() >= 2)
        s.Deviation = std::sqrt(std::max(0.0, (squares - sum * sum / count) / (count - 1)));
    return s;
}

// The median of a window of `count` values whose k-th smallest value `at(k)` gives.
template <typename At>
double MedianOf(int count, At at)
{
    const int m = count - 1;
    if (m % 2 == 0)
        return double(at(m / 2));
    return (double(at((m - 1) / 2)) + double(at((m + 1) / 2))) / 2.0;
}

// Counting histogram with a cursor that walks to the k-th value: the window changes by one
// value a step, so the cursor moves little on real throttle data.
class THistogram {
public:
    THistogram(int32_t low, int32_t high) : m_low(low), m_counts(std::size_t(high - low + 1), 0) {}
    void Add(int32_t v)
    {
        const std::size_t b = std::size_t(v - m_low);
        ++m_counts[b];
        if (b < m_cursor)
            ++m_below;
    }
    void Remove(int32_t v)
    {
        const std::size_t b = std::size_t(v - m_low);
        --m_counts[b];
        if (b < m_cursor)
            --m_below;
    }
    int32_t At(int k)
    {
        while (m_below > k) {
            --m_cursor;
            m_below -= m_counts[m_cursor];
        }
        while (m_below + m_counts[m_cursor] <= k) {
            m_below += m_counts[m_cursor];
            ++m_cursor;
        }
        return m_low + int32_t(m_cursor);
    }

private:
    int32_t m_low;
    std::vector<int> m_counts;
    std::size_t m_cursor = 0;
    int m_below = 0; // values in the bins before the cursor
};

class TSortedWindow {
public:
    void Add(int32_t v) { m_values.insert(std::upper_bound(m_values.begin(), m_values.end(), v), v); }
    void Remove(int32_t v) { m_values.erase(std::lower_bound(m_values.begin(), m_values.end(), v)); }
    int32_t At(int k) const { return m_values[std::size_t(k)]; }

private:
    std::vector<int32_t> m_values;
};

template <typename Window>
void Slide(const TColumn& values, int n, int w, Window& window, std::vector<double>& out)
{
    const int R = values.Count;
    const int reach = std::min(R, 1 + w);
    for (int r = 1; r <= reach; ++r)
        window.Add(values[r]);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            if (i + w <= R)
                window.Add(values[i + w]);
            if (i - w - 1 >= 1)
                window.Remove(values[i - w - 1]);
        }
        const int count = std::min(R, i + w) - std::max(1, i - w) + 1;
        out[std::size_t(i - 1)] = MedianOf(count, [&](int k) { return window.At(k); });
    }
}

} // namespace

int WindowOf(double sensibility)
{
    if (std::isnan(sensibility))
        sensibility = 50;
    return ClampTrunc((100.0 - std::clamp(sensibility, 1.0, 100.0)) * WindowFactor);
}

std::vector<double> RunningMedian(const TColumn& values, int n, int w)
{
    n = std::clamp(n, 0, values.Count);
    w = std::max(w, 0);
    std::vector<double> out(std::size_t(n), 0.0);
    if (n == 0)
        return out;
    const int reach = std::min(values.Count, n + w);
    int32_t low = values[1], high = values[1];
    for (int r = 2; r <= reach; ++r) {
        low = std::min(low, values[r]);
        high = std::max(high, values[r]);
    }
    if (int64_t(high) - int64_t(low) < HistogramSpan) {
        THistogram window(low, high);
        Slide(values, n, w, window, out);
    } else {
        TSortedWindow window;
        Slide(values, n, w, window, out);
    }
    return out;
}

TResult Detect(const TColumn& throttle, const std::vector<int>& keptPositions, const TSettings& settings, TMedian median)
{
    TResult result;
    const int R = throttle.Count;
    if (R < 2 || !throttle.First)
        return result;
    int n = R;
    while (n > 1 && throttle[n] <= TrailingThrottle)
        --n;
    result.Trimmed = n;
    if (n < 2)
        return result;

    const int w = WindowOf(settings.Sensibility);
    result.Window = w;
    const std::vector<double> M = median(throttle, n, w);

    // Threshold from the smoothed throttle: the variance as the numeric pack has it (divisor
    // n - 1, and 1.0 for fewer than three values), widened once more by n / (n - 1).
    double sum = 0, squares = 0;
    for (double v : M) {
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    const double variance = n >= 3 ? std::max(0.0, (squares - sum * sum / n) / (n - 1)) : 1.0;
    const int s = ClampTrunc(std::sqrt(double(n) / double(n - 1) * variance));
    int T = ClampTrunc(mean) + 2 * s;
    if (T > ThresholdCap)
        T = ThresholdCap;
    result.Threshold = T;
    auto high = [&](int i) { return M[std::size_t(i - 1)] >= double(T); };

    std::vector<double> runs;
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        if (high(i)) {
            ++count;
            continue;
        }
        if (count > 0 && runs.size() < BufferCapacity)
            runs.push_back(count);
        count = 0;
    }
    if (runs.empty())
        return result;
    const TStats runStats = StatsOf(runs);
    const int L = ClampTrunc(0.1 * runStats.Deviation + runStats.Mean);
    result.MinRun = L;

    std::vector<int> starts;
    int start = 0, run = 0;
    for (int i = 1; i <= n; ++i) {
        if (high(i)) {
            if (run++ == 0)
                start = i;
            continue;
        }
        if (run > 0 && run >= L && starts.size() < BufferCapacity)
            starts.push_back(start);
        run = 0;
    }
    if (starts.size() < 2)
        return result;
    std::vector<double> gaps;
    gaps.reserve(starts.size() - 1);
    for (std::size_t k = 1; k < starts.size(); ++k)
        gaps.push_back(double(starts[k] - starts[k - 1]));
    const TStats gapStats = StatsOf(gaps);
    int D = ClampTrunc(gapStats.Mean - gapStats.Deviation);
    const double minLap = std::clamp(settings.MinLapTime, 5, 99) * SamplesPerSecond;
    if (minLap > D)
        D = ClampTrunc(minLap);
    result.MinGap = D;

    // A kept position before the first sample is never met; left in, it would hold back
    // every kept marker after it.
    std::vector<int> kept;
    kept.reserve(keptPositions.size());
    for (int p : keptPositions)
        if (p >= 1)
            kept.push_back(p);
    std::sort(kept.begin(), kept.end());

    std::size_t k = 0;
    int met = 0, last = 1;
    run = 0;
    for (int i = 1; i <= n; ++i) {
        const bool keptLeft = k < kept.size();
        const int64_t p = keptLeft ? kept[k] : INT_MAX;
        if (keptLeft && i < p && p - D < i)
            continue; // too close before a kept marker: the sample does not count at all
        if (p == i) {
            last = i;
            while (k < kept.size() && kept[k] == i)
                ++k;
            ++met;
            run = 0;
        } else if (high(i)) {
            ++run;
        } else {
            if (run >= L) {
                if (i - last >= D || met == 0) {
                    last = i;
                    result.Positions.push_back(i);
                }
                ++met;
            }
            run = 0;
        }
    }
    result.Last = last;
    return result;
}

} // namespace LapDetect
