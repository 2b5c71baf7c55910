// LapDetect::Detect on a 1,000,000-sample race (Sensibility 1: a 121-sample median window),
// against the detection with a copy-and-sort median of every window. Checks that both place
// the same markers and prints the times, the ratio and the targets (<= 50 ms, >= 20x).
#include "viewer/core/LapDetect.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int Samples = 1000000;
const LapDetect::TSettings Widest{1, 10};

// Laps of ~800 samples: a noisy full-throttle straight, then brake, roll, part throttle and
// bursts, with one sample in fifty replaced by any value.
const std::vector<int32_t>& Throttle()
{
    static const std::vector<int32_t> t = [] {
        std::vector<int32_t> v;
        v.reserve(Samples);
        std::mt19937 rng(2024);
        while (int(v.size()) < Samples) {
            const int straight = 180 + int(rng() % 40);
            for (int i = 0; i < straight; ++i)
                v.push_back(90 + int32_t(rng() % 11));
            const int rest = 560 + int(rng() % 80);
            for (int i = 0; i < rest; ++i) {
                const int phase = (i / 35) % 4;
                v.push_back(phase == 0 ? -30 - int32_t(rng() % 50) : phase == 1 ? 0 : phase == 2 ? 20 + int32_t(rng() % 40)
                                                                                                   : 85 + int32_t(rng() % 16));
            }
        }
        v.resize(Samples);
        for (int32_t& x : v)
            if (rng() % 50 == 0)
                x = int32_t(rng() % 201) - 100;
        return v;
    }();
    return t;
}

LapDetect::TColumn Column()
{
    return {Throttle().data(), Samples, 1};
}

// Copy and sort every window, as the plain way does it.
std::vector<double> SortedMedian(const LapDetect::TColumn& values, int n, int w)
{
    std::vector<double> out(static_cast<std::size_t>(n));
    std::vector<double> window;
    for (int i = 1; i <= n; ++i) {
        window.clear();
        for (int r = std::max(1, i - w); r <= std::min(values.Count, i + w); ++r)
            window.push_back(values[r]);
        std::sort(window.begin(), window.end());
        const std::size_t m = window.size() - 1;
        out[std::size_t(i - 1)] = m % 2 == 0 ? window[m / 2] : (window[(m - 1) / 2] + window[(m + 1) / 2]) / 2.0;
    }
    return out;
}

void BM_Detect(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LapDetect::Detect(Column(), {}, Widest));
}
void BM_DetectSortEveryWindow(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LapDetect::Detect(Column(), {}, Widest, SortedMedian));
}
BENCHMARK(BM_Detect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectSortEveryWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    const LapDetect::TResult fast = LapDetect::Detect(Column(), {}, Widest);
    const LapDetect::TResult plain = LapDetect::Detect(Column(), {}, Widest, SortedMedian);
    if (fast.Positions != plain.Positions) {
        std::fprintf(stderr, "lapdetect: the two medians placed different markers (%zu against %zu)\n",
                     fast.Positions.size(), plain.Positions.size());
        return EXIT_FAILURE;
    }
    std::printf("lapdetect: %zu markers, window %d, threshold %d, minimum run %d, minimum lap %d (identical in both)\n",
                fast.Positions.size(), fast.Window, fast.Threshold, fast.MinRun, fast.MinGap);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto d = reporter.times.find("BM_Detect");
    if (d != reporter.times.end())
        std::printf("lapdetect: Detect on %d samples %.1f ms (target <= 50 ms)\n", Samples, d->second);
    reporter.PrintRatio("BM_DetectSortEveryWindow", "BM_Detect", "target >= 20");
    return 0;
}
