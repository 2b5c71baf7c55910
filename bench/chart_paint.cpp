// One repaint of a detail-size chart showing a 1,000,000-sample run (and a 10,000-sample zoom)
// through the envelope, against a plain QPainter polyline through the same samples.
#include "chart/RChart.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Samples = 1000000;
constexpr int Width = 1200, Height = 250;

#pragma pack(push, 1)
struct Sample {
    int16_t Temperature, Voltage, Current, Throttle;
};
#pragma pack(pop)

const std::vector<Sample>& Run()
{
    static const std::vector<Sample> run = [] {
        std::vector<Sample> r(Samples);
        std::mt19937 rng(1);
        std::normal_distribution<double> noise(0, 40);
        for (int i = 0; i < Samples; ++i) {
            const double v = 4000 * std::sin(i * 0.0007) + noise(rng);
            r[std::size_t(i)] = Sample{200, int16_t(7000 + v / 4), int16_t(v), int16_t(int(v) % 100)};
        }
        return r;
    }();
    return run;
}

TRChart& Chart()
{
    static TRChart* chart = [] {
        auto* c = new TRChart;
        c->resize(Width, Height);
        c->SetLeftRim(40);
        c->SetRightRim(20);
        c->SetTopRim(1);
        c->SetBottomRim(1);
        c->SetLineWidth(2);
        c->SetGridCol(QColor(0xFF, 0xFB, 0xF0));
        c->SetChartCol(QColor(0xC0, 0xC0, 0xC0));
        c->SetDataColor(Qt::red);
        const std::vector<Sample>& run = Run();
        c->AddSeries(TChartData::Create(TSampleView(&run[0].Current, Samples, sizeof(Sample))), 1, 1, 0);
        return c;
    }();
    return *chart;
}

void PaintChart(benchmark::State& state, double first, double last)
{
    TRChart& chart = Chart();
    chart.SetRange(1, first, -5000, last, 5000);
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        chart.PaintTo(p, QPoint(0, 0), 1.0);
    }
}

// The same visible samples as one polyline in the chart's pixel mapping, as a chart without an
// envelope would draw them.
void PlainPolyline(QImage& image, int first, int last, int penWidth)
{
    const std::vector<Sample>& run = Run();
    const QRect plot(40, 1, Width - 60, Height - 2);
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::lightGray);
    p.setClipRect(plot);
    p.setPen(QPen(Qt::red, penWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    QPolygonF line;
    line.reserve(last - first + 1);
    for (int s = std::max(first, 1); s <= std::min(last, Samples); ++s)
        line.append(QPointF(plot.left() + double(s - first) / (last - first) * plot.width(),
                            plot.top() + plot.height() * (0.5 - run[std::size_t(s - 1)].Current / 10000.0)));
    p.drawPolyline(line);
}

void PaintPlain(benchmark::State& state, int first, int last)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state)
        PlainPolyline(image, first, last, 2);
}

void BM_ChartWholeRun(benchmark::State& s) { PaintChart(s, 0, Samples); }
void BM_PlainWholeRun(benchmark::State& s) { PaintPlain(s, 0, Samples); }
void BM_ChartZoom10k(benchmark::State& s) { PaintChart(s, 500000, 510000); }
void BM_PlainZoom10k(benchmark::State& s) { PaintPlain(s, 500000, 510000); }
void BM_ChartZoom1k(benchmark::State& s) { PaintChart(s, 500000, 501000); }
void BM_PlainZoom1k(benchmark::State& s) { PaintPlain(s, 500000, 501000); }
void BM_ChartZoom62(benchmark::State& s) { PaintChart(s, 500000, 500062); }
void BM_PlainZoom62(benchmark::State& s) { PaintPlain(s, 500000, 500062); }
BENCHMARK(BM_ChartWholeRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWholeRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartZoom10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZoom10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartZoom1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZoom1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartZoom62)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZoom62)->Unit(benchmark::kMillisecond);

// Median of a few timed runs, for the ratio line.
template <class F>
double Millis(F f, int runs = 15)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void PrintRatios()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    auto chartAt = [&](double a, double b) {
        return Millis([&] {
            Chart().SetRange(1, a, -5000, b, 5000);
            QPainter p(&image);
            Chart().PaintTo(p, QPoint(0, 0), 1.0);
        });
    };
    auto plainAt = [&](int a, int b, int width) {
        return Millis([&] { PlainPolyline(image, a, b, width); }, b - a > 100000 ? 3 : 15);
    };
    const double cw = chartAt(0, Samples), pw = plainAt(0, Samples, 2), pw1 = plainAt(0, Samples, 1);
    const double cz = chartAt(500000, 510000), pz = plainAt(500000, 510000, 2), pz1 = plainAt(500000, 510000, 1);
    std::printf("whole run (1,000,000 samples), 2-pixel line: chart %.3f ms, plain polyline %.3f ms, ratio %.1fx"
                " (targets: <= 2 ms, >= 20x)\n", cw, pw, pw / cw);
    std::printf("  against a 1-pixel plain polyline: %.3f ms, ratio %.1fx\n", pw1, pw1 / cw);
    std::printf("zoom (10,000 samples), 2-pixel line:         chart %.3f ms, plain polyline %.3f ms, ratio %.1fx\n",
                cz, pz, pz / cz);
    std::printf("  against a 1-pixel plain polyline: %.3f ms, ratio %.1fx\n", pz1, pz1 / cz);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
