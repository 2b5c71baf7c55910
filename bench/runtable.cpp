// The load dialog's run table over 10,000 runs: one paint of the visible rows (against a table of
// 100 rows: the cost must not grow with the rows), a header click that re-sorts all items, and
// the time from showing the dialog to its last row against the scan alone with a window that
// does nothing per row. Prints the paint and the re-sort against their targets (at most 2 ms and
// 20 ms with 10,000 runs).
#include "bench/support/RatioReporter.h"
#include "bench/support/RunFiles.h"
#include "bench/support/Target.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "viewer/FolderLists.h"
#include "viewer/Load.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <utility>

namespace {

constexpr int kRuns = 10000;
constexpr int kFewRuns = 100;

struct Folder {
    QTemporaryDir dir;
    QStringList names;
};

Folder* MakeFolder(int runs)
{
    auto* folder = new Folder;
    for (int i = 0; i < runs; ++i) {
        const double dateTime = 38700.0 + (i * 7919 % runs) * 0.37, duration = 60.0 + i % 900;
        const QByteArray driver = "Driver " + QByteArray::number(i * 31 % 97);
        const QString name = QString::asprintf("run%05d.zvr", i);
        BenchRuns::WriteOrAbort(folder->dir.filePath(name), BenchRuns::Header(0, 0, dateTime, duration, driver));
        folder->names << name;
    }
    return folder;
}

const Folder& Many()
{
    static Folder* folder = MakeFolder(kRuns);
    return *folder;
}

const Folder& Few()
{
    static Folder* folder = MakeFolder(kFewRuns);
    return *folder;
}

bool Serve(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(120000))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

bool OpenOn(const Folder& folder, int rows)
{
    LoadDlg->StartFolder = folder.dir.path();
    LoadDlg->open();
    return Serve([rows] { return LoadDlg->RowCount == rows && !LoadDlg->FindA->Active(); });
}

// One paint of what the scroll box shows, halfway down the table.
void Paint(benchmark::State& state, const Folder& folder, int rows)
{
    if (!OpenOn(folder, rows)) {
        state.SkipWithError("table did not fill");
        return;
    }
    QScrollBar* bar = LoadDlg->ScrollBox->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const QRect visible(0, bar->value(), LoadDlg->PaintBox->width(), LoadDlg->ScrollBox->viewport()->height());
    QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LoadDlg->PaintBox->render(&image, QPoint(), QRegion(visible));
        benchmark::DoNotOptimize(image.constBits());
    }
    LoadDlg->reject();
}

void PaintTable10000(benchmark::State& state)
{
    Paint(state, Many(), kRuns);
}

void PaintTable100(benchmark::State& state)
{
    Paint(state, Few(), kFewRuns);
}

void HeaderClickResort(benchmark::State& state)
{
    if (!OpenOn(Many(), kRuns)) {
        state.SkipWithError("table did not fill");
        return;
    }
    // The same column each time: the direction reverses, so every click reorders all items.
    for (auto _ : state)
        LoadDlg->TrackLClick(LoadDlg->DriverL);
    LoadDlg->reject();
}

void ShowToLastRow(benchmark::State& state)
{
    const Folder& folder = Many();
    for (auto _ : state) {
        if (!OpenOn(folder, kRuns))
            state.SkipWithError("table did not fill");
        state.PauseTiming();
        LoadDlg->reject();
        state.ResumeTiming();
    }
}

class Idle : public QObject {
    Q_OBJECT
public:
    bool Ended = false;
public slots:
    void WMScanItem(int read) { benchmark::DoNotOptimize(GlobalDlg->FileScan->Item(read - 1)); }
    void WMScanEnd(int) { Ended = true; }
};

void ScanAlone(benchmark::State& state)
{
    const Folder& folder = Many();
    for (auto _ : state) {
        Idle window;
        GlobalDlg->StartFileScan(&window, folder.dir.path(), folder.names);
        Serve([&] { return window.Ended; });
        state.PauseTiming();
        GlobalDlg->StopFileScan();
        state.ResumeTiming();
    }
}

BENCHMARK(PaintTable10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintTable100)->Unit(benchmark::kMillisecond);
BENCHMARK(HeaderClickResort)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowToLastRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScanAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir program;
    SetProgramFolder(program.path());
    Msg::ScopedAnswerer answers(Msg::Ok);
    TGlobalDlg dm;
    LoadDlg = new TLoadDlg(nullptr);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("PaintTable10000", "PaintTable100", "target ~1: a paint costs the visible rows only");
    reporter.PrintRatio("ShowToLastRow", "ScanAlone", "the table's share of filling");
    const std::pair<const char*, std::pair<const char*, double>> targets[] = {
        {"PaintTable10000", {"runtable: one paint with 10,000 runs", 2}},
        {"HeaderClickResort", {"runtable: a header-click re-sort of 10,000 runs", 20}}};
    for (const auto& [name, target] : targets)
        if (const auto t = reporter.times.find(name); t != reporter.times.end())
            BenchTarget::Print(target.first, t->second, target.second, " ms", 2);
    benchmark::Shutdown();
    delete LoadDlg;
    LoadDlg = nullptr;
    SetProgramFolder(QString());
    return 0;
}

#include "runtable.moc"
