#pragma once
// Wall-clock timing for the figures a bench prints beside Google Benchmark's own table.
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace BenchTiming {

// Milliseconds one call of f takes.
template <class F>
double MillisOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    std::forward<F>(f)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The middle value (the upper one of an even count), so one slow run under load does not count;
// 0 for none.
inline double Median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t.empty() ? 0 : t[t.size() / 2];
}

} // namespace BenchTiming
