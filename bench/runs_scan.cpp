// The folder scan of the load and save tables over 2000 runs, a progress message served on the
// GUI thread for each, against plain 1024-byte reads of the same headers. Also the table sort.
#include "bench/support/RatioReporter.h"
#include "bench/support/RunFiles.h"
#include "framework/ProgramFolder.h"
#include "runs/GlobalDlg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRuns = 2000;
constexpr int kSamples = 2000;

struct Folder {
    QTemporaryDir dir;
    QStringList names;
    QStringList paths;
};

const Folder& Runs()
{
    static Folder folder;
    static const bool made = [] {
        for (int i = 0; i < kRuns; ++i) {
            const double dateTime = 38700.0 + (i * 7919 % kRuns) * 0.37, duration = 60.0 + i % 900;
            const QByteArray driver = "Driver " + QByteArray::number(i * 31 % 97);
            const QString name = QString::asprintf("run%04d.zvr", i);
            const QString path = folder.dir.filePath(name);
            BenchRuns::WriteOrAbort(path, BenchRuns::Header(kSamples, 0, dateTime, duration, driver)
                                              + QByteArray(8 * kSamples, '\0'));
            folder.names << name;
            folder.paths << path;
        }
        return true;
    }();
    (void)made;
    return folder;
}

class Window : public QObject {
    Q_OBJECT
public:
    QEventLoop Loop;
    int Items = 0;
public slots:
    void WMScanStart(int) {}
    void WMScanItem(int read)
    {
        // What a dialog does per row: fetch the newest item.
        benchmark::DoNotOptimize(GlobalDlg->FileScan->Item(read - 1));
        ++Items;
    }
    void WMScanEnd(int) { Loop.quit(); }
};

void PlainHeaderReads(benchmark::State& state)
{
    const Folder& folder = Runs();
    char header[1024];
    for (auto _ : state) {
        for (const QString& path : folder.paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.read(header, sizeof header) != qint64(sizeof header))
                state.SkipWithError("read");
            benchmark::DoNotOptimize(header);
        }
    }
}

void Scan(benchmark::State& state)
{
    const Folder& folder = Runs();
    for (auto _ : state) {
        Window window;
        GlobalDlg->StartFileScan(&window, folder.dir.path(), folder.names);
        window.Loop.exec();
        if (window.Items != kRuns)
            state.SkipWithError("scan");
        GlobalDlg->StopFileScan();
    }
}

void ScanSilent(benchmark::State& state)
{
    const Folder& folder = Runs();
    for (auto _ : state) {
        GlobalDlg->StartFileScan(nullptr, folder.dir.path(), folder.names);
        GlobalDlg->FileScan->wait();
        GlobalDlg->StopFileScan();
    }
}
BENCHMARK(ScanSilent)->Unit(benchmark::kMillisecond);

void SortByDate(benchmark::State& state)
{
    const Folder& folder = Runs();
    GlobalDlg->StartFileScan(nullptr, folder.dir.path(), folder.names);
    GlobalDlg->FileScan->wait();
    int key = 6;
    for (auto _ : state) {
        GlobalDlg->Options->LoadSaveSort = key;
        key = -key; // each round has real work to do
        GlobalDlg->SortFileList();
    }
    GlobalDlg->StopFileScan();
}

BENCHMARK(PlainHeaderReads)->Unit(benchmark::kMillisecond);
BENCHMARK(Scan)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByDate)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir program;
    SetProgramFolder(program.path());
    TGlobalDlg dm;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.PrintRatio("Scan", "PlainHeaderReads", "target <= 2"))
        reporter.PrintRatio("ScanSilent", "PlainHeaderReads", "no window to serve");
    benchmark::Shutdown();
    SetProgramFolder(QString());
    return 0;
}

#include "runs_scan.moc"
