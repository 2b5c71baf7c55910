// One repaint of a detail-size chart showing a 1,000,000-sample run and the zoomed views the
// viewer shows (10,000, 1,000 and 62 samples) with its 2-pixel line, against a plain QPainter
// polyline through the same samples.
#include "bench/support/Timing.h"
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
#include <tuple>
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

// Medians of a and b repainted in turn, so both meet the same machine load.
template <class A, class B>
std::pair<double, double> Interleaved(A a, B b, int runs)
{
    std::vector<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        ta.push_back(BenchTiming::MillisOf(a));
        tb.push_back(BenchTiming::MillisOf(b));
    }
    return {BenchTiming::Median(std::move(ta)), BenchTiming::Median(std::move(tb))};
}

void PrintRatios()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    auto chartAt = [&](double a, double b) {
        return [&image, a, b] {
            Chart().SetRange(1, a, -5000, b, 5000);
            QPainter p(&image);
            Chart().PaintTo(p, QPoint(0, 0), 1.0);
        };
    };
    const struct {
        const char* name;
        int first, last;
        double target;
    } cases[] = {
        {"whole run (1,000,000 samples)", 0, Samples, 1.0},
        {"zoom 10,000 samples", 500000, 510000, 0.6},
        {"zoom 1,000 samples", 500000, 501000, 0.6},
        {"zoom 62 samples", 500000, 500062, 0.6},
    };
    std::printf("one repaint at %dx%d with the viewer's 2-pixel line, medians of interleaved repaints:\n", Width, Height);
    for (const auto& c : cases) {
        // A plain stroke of the whole run takes seconds and flushes every cache: there the chart
        // is timed on its own and the plain lines only three times.
        const bool huge = c.last - c.first > 100000;
        double chart, plain, chart1, plain1;
        if (huge) {
            chart = chart1 = Interleaved(chartAt(c.first, c.last), [] {}, 201).first;
            plain = Interleaved([&] { PlainPolyline(image, c.first, c.last, 2); }, [] {}, 3).first;
            plain1 = Interleaved([&] { PlainPolyline(image, c.first, c.last, 1); }, [] {}, 3).first;
        } else {
            std::tie(chart, plain) = Interleaved(chartAt(c.first, c.last), [&] { PlainPolyline(image, c.first, c.last, 2); }, 201);
            std::tie(chart1, plain1) = Interleaved(chartAt(c.first, c.last), [&] { PlainPolyline(image, c.first, c.last, 1); }, 201);
        }
        std::printf("  %-30s chart %.3f ms (target <= %.1f ms), plain 2-pixel polyline %.3f ms (%.1fx), "
                    "plain 1-pixel %.3f ms (%.1fx)\n",
                    c.name, chart, c.target, plain, plain / chart, plain1, plain1 / chart1);
    }
    TRChart empty;
    empty.resize(Width, Height);
    empty.SetLeftRim(40);
    empty.SetRightRim(20);
    empty.SetTopRim(1);
    empty.SetBottomRim(1);
    empty.SetGridCol(QColor(0xFF, 0xFB, 0xF0));
    empty.SetChartCol(QColor(0xC0, 0xC0, 0xC0));
    empty.SetRange(1, 0, -5000, 1000, 5000);
    QWidget blank;
    blank.resize(Width, Height);
    const auto [e, w] = Interleaved(
        [&] {
            QPainter p(&image);
            empty.PaintTo(p, QPoint(0, 0), 1.0);
        },
        [&] { blank.render(&image); }, 201);
    std::printf("  an empty chart (frame, grid, scales) %.3f ms, a blank widget %.3f ms\n", e, w);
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
