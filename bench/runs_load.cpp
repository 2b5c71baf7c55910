// Loading a 1,000,000-sample run against reading the same file's bytes into memory.
#include "bench/support/RatioReporter.h"
#include "runs/KalvoFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int kSamples = 1000000;
constexpr int kMarkers = 50;

QString RunPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("big.zvr"));
        TKalvoFile run;
        if (!run.New(0, 0))
            std::abort();
        run.SetSampleCount(kSamples);
        for (int i = 0; i < kSamples; ++i)
            run.Samples[i] = {int16_t(i % 300), int16_t(7000 + i % 500), int16_t(i % 4000), int16_t(i % 101)};
        run.SetMarkerCount(kMarkers);
        for (int i = 0; i < kMarkers; ++i)
            run.Markers[i].Position = 1 + i * (kSamples / kMarkers);
        if (!run.Save(p))
            std::abort();
        return p;
    }();
    return path;
}

void PlainRead(benchmark::State& state)
{
    const QString path = RunPath();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open");
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
}

void Load(benchmark::State& state)
{
    const QString path = RunPath();
    for (auto _ : state) {
        TKalvoFile run;
        if (!run.Load(path))
            state.SkipWithError("load");
        benchmark::DoNotOptimize(run.Samples.get());
    }
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Load", "PlainRead", "target <= 1.5");
    benchmark::Shutdown();
    return 0;
}
