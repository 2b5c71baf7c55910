// One zoom-bar drag step on a 1,000,000-sample run in a 1600x1000 main window with
// HighPerformance on (the bar moves, the four detail charts take the new window, every chart
// that changed repaints), timed from the mouse-move event to the end of the repaints, against
// the same step with the charts' envelope bypassed; also one pan step in a detail chart and one
// Up/Down zoom step.
#include "bench/support/RunFiles.h"
#include "bench/support/Timing.h"
#include "bench/support/ViewerBench.h"
#include "chart/RChart.h"
#include "devicelink/ui/Splash.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int Samples = 1000000;

QByteArray RunImage()
{
    QByteArray b = BenchRuns::Header(Samples, 0);
    b.reserve(1024 + 8 * Samples);
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 15);
    for (int s = 0; s < Samples; ++s) {
        const double lap = std::sin(s * 0.0009);
        const int16_t throttle = int16_t(std::clamp(100 * lap + noise(rng), -100.0, 100.0));
        b += BenchRuns::Sample(int16_t(300 + s % 50), int16_t(760 - std::max<int>(throttle, 0) / 2 + noise(rng)),
                               int16_t(std::max(0.0, 150 * lap + noise(rng))), throttle);
    }
    return b;
}

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct Setup {
    Msg::ScopedAnswerer answers{Msg::Ok};
    ViewerBench::Windows windows{1600, 1000};
    Setup()
    {
        const QString path = windows.DataFile("drag.zvr");
        BenchRuns::WriteOrAbort(path, RunImage());
        GlobalDlg->Options->HighPerformance = true;
        ShowDlg->FRunFileName = path;
        ShowDlg->ShowRun();
        ShowDlg->ZoomB->click();
        QApplication::processEvents();
        ShowDlg->grab();
    }
};

Setup& Env()
{
    static Setup setup;
    return setup;
}

// From the event to the end of every repaint it caused.
double TimeStep(const std::function<void()>& send)
{
    return BenchTiming::MillisOf([&] {
        send();
        QApplication::processEvents();
    });
}

using BenchTiming::Median;

// Drag steps of the right bar, back and forth by a few pixels.
class BarDrag {
public:
    BarDrag()
    {
        TRChart* full = ShowDlg->FullData;
        y = full->PlotRect().center().y();
        x = full->R2M(1, full->CrossHair2()->PosX(), 0).x();
        Send(full, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
    }
    ~BarDrag() { Send(ShowDlg->FullData, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton); }
    double Step()
    {
        x += (++n % 2) ? -3 : 3;
        return TimeStep([&] { Send(ShowDlg->FullData, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton); });
    }

private:
    int x = 0, y = 0, n = 0;
};

class DetailPan {
public:
    DetailPan()
    {
        TRChart* c = ShowDlg->ZoomData2;
        at = c->PlotRect().center();
        Send(c, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    ~DetailPan() { Send(ShowDlg->ZoomData2, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    double Step()
    {
        at.rx() += (++n % 2) ? -10 : 10;
        return TimeStep([&] { Send(ShowDlg->ZoomData2, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); });
    }

private:
    QPoint at;
    int n = 0;
};

double UpDownStep(int& n)
{
    const Qt::Key key = (++n % 2) ? Qt::Key_Up : Qt::Key_Down;
    return TimeStep([&] { QTest::keyClick(ShowDlg, key); });
}

void SetEnvelope(bool on)
{
    for (TRChart* c : {ShowDlg->FullData, ShowDlg->ZoomData1, ShowDlg->ZoomData2, ShowDlg->ZoomData3, ShowDlg->ZoomData4})
        c->SetEnvelope(on);
}

void BM_BarDragStep(benchmark::State& state)
{
    Env();
    BarDrag drag;
    for (auto _ : state)
        state.SetIterationTime(drag.Step() / 1000.0);
}
void BM_DetailPanStep(benchmark::State& state)
{
    Env();
    DetailPan pan;
    for (auto _ : state)
        state.SetIterationTime(pan.Step() / 1000.0);
}
void BM_UpDownStep(benchmark::State& state)
{
    Env();
    int n = 0;
    for (auto _ : state)
        state.SetIterationTime(UpDownStep(n) / 1000.0);
}
BENCHMARK(BM_BarDragStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailPanStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpDownStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintFigures()
{
    const int before = ShowDlg->ZoomData1->RenderCount(), fullBefore = ShowDlg->FullData->RenderCount();
    std::vector<double> drag, plain, pan, updown;
    {
        BarDrag d;
        for (int i = 0; i < 41; ++i)
            drag.push_back(d.Step());
    }
    const int rendered = ShowDlg->ZoomData1->RenderCount() - before;
    const int fullRendered = ShowDlg->FullData->RenderCount() - fullBefore;
    // A bypassed step takes seconds: one is enough to show the difference.
    SetEnvelope(false);
    {
        BarDrag d;
        plain.push_back(d.Step());
    }
    SetEnvelope(true);
    {
        DetailPan p;
        for (int i = 0; i < 41; ++i)
            pan.push_back(p.Step());
    }
    int n = 0;
    for (int i = 0; i < 40; ++i)
        updown.push_back(UpDownStep(n));
    const double d = Median(drag), b = Median(plain);
    std::printf("zoom bar drag step, %d samples, 1600x1000, HighPerformance 1: %.2f ms (target <= 8 ms; in 41 "
                "steps each detail chart rendered %d times, the overview %d times under its moving bar)\n",
                Samples, d, rendered, fullRendered);
    std::printf("  the same step with the envelope bypassed (one step): %.1f ms, ratio %.0fx\n", b, d > 0 ? b / d : 0.0);
    std::printf("detail chart pan step: %.2f ms; Up/Down zoom step: %.2f ms\n", Median(pan), Median(updown));
}

} // namespace

int main(int argc, char** argv)
{
    ViewerBench::PreferOffscreen();
    QApplication app(argc, argv);
    Env();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintFigures();
    benchmark::Shutdown();
    ViewerBench::DestroyWindows();
    return 0;
}
