// Loading a 1,000,000-sample run against reading the same file's bytes into memory.
#include "bench/support/RatioReporter.h"
#include "bench/support/RunFiles.h"
#include "runs/KalvoFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSamples = 1000000;
constexpr int kMarkers = 50;

QString RunPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("big.zvr"));
        QByteArray bytes = BenchRuns::Header(kSamples, kMarkers);
        bytes.reserve(1024 + 8 * kSamples + 30 * kMarkers);
        for (int i = 0; i < kSamples; ++i)
            bytes += BenchRuns::Sample(int16_t(i % 300), int16_t(7000 + i % 500), int16_t(i % 4000), int16_t(i % 101));
        for (int i = 0; i < kMarkers; ++i)
            bytes += BenchRuns::Marker(1 + i * (kSamples / kMarkers));
        BenchRuns::WriteOrAbort(p, bytes);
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
