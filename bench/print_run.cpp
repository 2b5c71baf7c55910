// The run print-out (PrintB with a confirmed dialog) of a 1,000,000-sample run with 50 laps into
// a PDF file, against a plain polyline through all samples of one channel on a PDF page. Prints
// the time and the size of the PDF (targets: at most 1 s and 2 MB).
#include "bench/support/RatioReporter.h"
#include "bench/support/RunFiles.h"
#include "bench/support/ViewerBench.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/Printer.h"
#include "runs/Global.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Samples = 1000000;
constexpr int Laps = 50;

QByteArray RunImage()
{
    QByteArray b = BenchRuns::Header(Samples, Laps + 1, 38718.5, Samples * 0.016384, "Bench");
    b.reserve(1024 + 8 * Samples + 30 * (Laps + 1));
    for (int s = 0; s < Samples; ++s) {
        const int phase = s % 400;
        const int16_t throttle = phase < 100 ? 100 : phase < 200 ? 40 : phase < 300 ? 0 : -30;
        b += BenchRuns::Sample(int16_t(300 + s % 50), int16_t(throttle == 100 ? 700 : 760),
                               int16_t(throttle > 0 ? throttle + s % 7 : 0), throttle);
    }
    for (int i = 0; i <= Laps; ++i)
        b += BenchRuns::Marker(1 + i * (Samples / Laps - 1));
    return b;
}

struct Setup {
    QString pdf;
    Msg::ScopedAnswerer answers{Msg::Ok};
    ViewerBench::Windows windows{1280, 900};
    std::unique_ptr<Printing::ScopedPdfPrinting> printing;
    Setup()
    {
        const QString path = windows.DataFile("bench.zvr");
        BenchRuns::WriteOrAbort(path, RunImage());
        ShowDlg->FRunFileName = path;
        ShowDlg->ShowRun();
        pdf = QDir(windows.folder.path()).filePath("run.pdf");
        printing = std::make_unique<Printing::ScopedPdfPrinting>(pdf);
        printing->AnswerDialogs(true);
    }
};

Setup& Env()
{
    static Setup setup;
    return setup;
}

void BM_PrintRun(benchmark::State& state)
{
    Env();
    for (auto _ : state)
        ShowDlg->PrintBClick();
    state.counters["laps"] = ShowDlg->FLapCount;
    state.counters["pdf_kB"] = QFileInfo(Env().pdf).size() / 1024.0;
}

// What a print of one channel without the envelope costs: a segment per sample.
void BM_PlainPolylinePage(benchmark::State& state)
{
    const TIntMatrix& data = GlobalDlg->DataMatrix;
    QPolygonF line;
    line.reserve(data.NrOfRows());
    for (int r = 1; r <= data.NrOfRows(); ++r)
        line << QPointF(r * 0.0045, 1000 - data(2, r));
    const QString pdf = QDir(Env().windows.folder.path()).filePath("plain.pdf");
    for (auto _ : state) {
        Printing::ScopedPdfPrinting seam(pdf);
        Printing::TPrinter printer;
        printer.Device().setPageOrientation(QPageLayout::Landscape);
        QPainter p(&printer.Device());
        p.drawPolyline(line);
    }
    state.counters["pdf_kB"] = QFileInfo(pdf).size() / 1024.0;
}

BENCHMARK(BM_PrintRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainPolylinePage)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    ViewerBench::PreferOffscreen();
    QApplication app(argc, argv);
    Env();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto t = reporter.times.find("BM_PrintRun");
    std::printf("print_run: %d samples, %d laps: %.0f ms a print-out (target <= 1000 ms), PDF %.0f kB (target <= 2048 kB)\n",
                Samples, ShowDlg->FLapCount, t == reporter.times.end() ? -1.0 : t->second,
                QFileInfo(Env().pdf).size() / 1024.0);
    reporter.PrintRatio("BM_PrintRun", "BM_PlainPolylinePage", "whole page through the envelope / one channel, every sample");
    Env().printing.reset();
    ViewerBench::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}
