// BuildLapTable in the main window on a 1,000,000-sample run with 201 markers (200 laps), the
// lap rows alone, "Set marker" on that run from the menu entry to the repainted window, and
// Analyze on that run to the repainted window.
// Prints the figures, BuildLapTable's against its target (at most 5 ms).
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "viewer/KalvoWindows.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"
#include "viewer/core/LapTable.h"
#include "devicelink/ui/Splash.h"

#include "bench/support/RatioReporter.h"
#include "bench/support/RunFiles.h"
#include "bench/support/Target.h"
#include "bench/support/ViewerBench.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int Samples = 1000000, Markers = 201;

struct Setup {
    Msg::ScopedAnswerer answers{Msg::Yes}; // Analyze asks before it replaces the markers
    ViewerBench::Windows windows{1280, 900};
    Setup()
    {
        QByteArray run = BenchRuns::Header(Samples, Markers);
        run.reserve(1024 + 8 * Samples + 30 * Markers);
        for (int s = 0; s < Samples; ++s) {
            const int phase = s % 500;
            const int16_t throttle = int16_t(phase < 150 ? 99 : phase < 250 ? 0 : phase < 350 ? -40 : 45);
            run += BenchRuns::Sample(300, 720, int16_t(throttle > 0 ? 3 * throttle : 0), throttle);
        }
        for (int i = 0; i < Markers; ++i)
            run += BenchRuns::Marker(1 + i * (Samples - 1) / (Markers - 1));
        const QString path = windows.DataFile("laps.zvr");
        BenchRuns::WriteOrAbort(path, run);
        ShowDlg->FRunFileName = path;
        ShowDlg->ShowRun();
        ShowDlg->repaint();
    }
};

Setup& Env()
{
    static Setup setup;
    return setup;
}

void BM_BuildLapTable(benchmark::State& state)
{
    Env();
    for (auto _ : state) {
        ShowDlg->BuildLapTable();
        ShowDlg->PaintBox->repaint();
    }
}

void BM_LapRowsOnly(benchmark::State& state)
{
    Env();
    TGlobalDlg& g = *GlobalDlg;
    std::vector<int> positions;
    for (int i = 0; i < g.SortedMarkers->Count(); ++i)
        positions.push_back(g.SortedMarkers->Items(i)->Position);
    for (auto _ : state)
        benchmark::DoNotOptimize(LapTable::Build(
            g.DataMatrix, positions,
            [&g](int first, int last, bool computeMean, double mean) { return g.Capacity(first, last, computeMean, mean); }));
}

void BM_SetMarkerToRepaintedWindow(benchmark::State& state)
{
    Env();
    int k = 0;
    for (auto _ : state) {
        ShowDlg->FCursorSample = 2500 + 4999 * (k++ % 190);
        ShowDlg->SetzeMarker1->trigger();
        ShowDlg->repaint();
        state.PauseTiming();
        const int index = GlobalDlg->MarkerIndex(GlobalDlg->Markers->Items(GlobalDlg->Markers->Count() - 1)->Name);
        ShowDlg->DeleteMarker(index, true, false);
        state.ResumeTiming();
    }
}

// Analyze on the same run: delete, detect about a thousand laps, add them, one recomputation.
// It replaces the table's markers, so it runs last.
void BM_AnalyzeToRepaintedWindow(benchmark::State& state)
{
    Env();
    for (auto _ : state) {
        ShowDlg->AnalyzeBClick();
        ShowDlg->repaint();
    }
    state.counters["markers"] = GlobalDlg->SortedMarkers->Count();
}

BENCHMARK(BM_BuildLapTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LapRowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetMarkerToRepaintedWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeToRepaintedWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ViewerBench::PreferOffscreen();
    QApplication app(argc, argv);
    Env();
    std::printf("laptable: %d samples, %d laps in the table\n", Samples, ShowDlg->FLapCount);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_LapRowsOnly", "BM_SetMarkerToRepaintedWindow", "BM_AnalyzeToRepaintedWindow"}) {
        const auto t = reporter.times.find(name);
        if (t != reporter.times.end())
            std::printf("laptable: %s %.2f ms\n", name, t->second);
    }
    if (const auto t = reporter.times.find("BM_BuildLapTable"); t != reporter.times.end())
        BenchTarget::Print("laptable: BuildLapTable with its repaint", t->second, 5, " ms", 2);
    ViewerBench::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}
