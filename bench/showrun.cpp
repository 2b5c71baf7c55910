// ShowRun of a 1,000,000-sample run with markers: load, matrix and power vector, impedance,
// statistics and the first drawing of all five charts, against one block read of the file.
// Prints the median of seven runs against its target (at most 50 ms).
#include "bench/support/Target.h"
#include "bench/support/Timing.h"
#include "bench/support/ViewerBench.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Samples = 1000000;

void Put(QByteArray& b, int offset, const void* v, int n)
{
    std::memcpy(b.data() + offset, v, std::size_t(n));
}

// A ".zvr" image: throttle laps of full, partial and idle phases so the impedance search works.
QByteArray RunImage()
{
    const int markers = 40;
    QByteArray b(1024 + 8 * Samples + 30 * markers, '\0');
    const int32_t head[6] = {1, 2, Samples, 8 * Samples, markers, 30 * markers};
    Put(b, 0, head, sizeof head);
    std::memcpy(b.data() + 24, "Dravelmont", 10);
    std::memcpy(b.data() + 54, "Bench", 5);
    for (int s = 0; s < Samples; ++s) {
        const int phase = s % 400;
        const int16_t throttle = phase < 100 ? 100 : phase < 200 ? 40 : phase < 300 ? 0 : -30;
        const int16_t v[4] = {int16_t(300 + s % 50), int16_t(throttle == 100 ? 700 : 760), int16_t(throttle > 0 ? throttle : 0),
                              throttle};
        Put(b, 1024 + 8 * s, v, 8);
    }
    for (int i = 0; i < markers; ++i) {
        const int32_t position = 1 + i * (Samples / markers);
        const int o = 1024 + 8 * Samples + 30 * i;
        Put(b, o, &position, 4);
        const QByteArray name = "M " + QByteArray::number(i + 1);
        Put(b, o + 4, name.constData(), int(name.size()));
    }
    return b;
}

struct Setup {
    QString path;
    Msg::ScopedAnswerer answers{Msg::Ok};
    ViewerBench::Windows windows{1280, 900};
    Setup()
    {
        path = windows.DataFile("bench.zvr");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(RunImage());
    }
};

Setup& Env()
{
    static Setup setup;
    return setup;
}

void ShowRunOnce()
{
    ShowDlg->FRunFileName = Env().path;
    ShowDlg->ShowRun();
    // The first drawing of every chart.
    benchmark::DoNotOptimize(ShowDlg->grab());
}

void PlainReadOnce()
{
    QFile f(Env().path);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    benchmark::DoNotOptimize(bytes.data());
}

void BM_ShowRun(benchmark::State& state)
{
    for (auto _ : state)
        ShowRunOnce();
}
void BM_PlainBlockRead(benchmark::State& state)
{
    for (auto _ : state)
        PlainReadOnce();
}
BENCHMARK(BM_ShowRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBlockRead)->Unit(benchmark::kMillisecond);

template <class F>
double Millis(F f)
{
    std::vector<double> t;
    for (int i = 0; i < 7; ++i)
        t.push_back(BenchTiming::MillisOf(f));
    return BenchTiming::Median(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    ViewerBench::PreferOffscreen();
    QApplication app(argc, argv);
    Env();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double show = Millis(ShowRunOnce), plain = Millis(PlainReadOnce);
    std::printf("showrun: %d samples, plain block read %.1f ms, ShowRun %.1f times that\n", Samples, plain,
                plain > 0 ? show / plain : 0.0);
    BenchTarget::Print("showrun: ShowRun", show, 50, " ms");
    ViewerBench::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}
