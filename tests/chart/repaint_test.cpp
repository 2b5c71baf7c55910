// The chart's cached rendering against its changes (cross-hairs over it, data and ranges
// anew), and zoomed lines drawn as column bars against the line through the samples.
#include "chart/RChart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

class ChartRepaint : public testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(600, 200);
        chart.SetLeftRim(40);
        chart.SetTopRim(10);
        chart.SetRightRim(20);
        chart.SetBottomRim(25);
        chart.SetChartCol(Qt::white);
        chart.SetGridCol(Qt::white);
        chart.SetRange(1, 0, -100, 1000, 100);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }
    TRChart chart;
};

TEST_F(ChartRepaint, CrossHairsMoveOverTheCachedPicture)
{
    TCrossHair* bar = chart.CrossHair1();
    bar->SetMode(TCrossHair::Vertical);
    bar->SetColor(Qt::black);
    bar->SetLineWidth(5);
    bar->SetPosX(200);
    QImage image = chart.grab().toImage();
    const int rendered = chart.RenderCount();
    const int y = chart.PlotRect().center().y();
    EXPECT_EQ(QColor(image.pixel(chart.R2M(1, 200, 0).x(), y)), QColor(Qt::black));

    bar->SetPosX(700);
    image = chart.grab().toImage();
    EXPECT_EQ(chart.RenderCount(), rendered);
    EXPECT_EQ(QColor(image.pixel(chart.R2M(1, 700, 0).x(), y)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(chart.R2M(1, 200, 0).x(), y)), QColor(Qt::white));

    // A range, a colour or new data render it anew; so does asking for it.
    chart.SetRange(1, 100, -100, 900, 100);
    chart.grab();
    EXPECT_EQ(chart.RenderCount(), rendered + 1);
    chart.SetChartCol(Qt::yellow);
    image = chart.grab().toImage();
    EXPECT_EQ(chart.RenderCount(), rendered + 2);
    EXPECT_EQ(QColor(image.pixel(chart.R2M(1, 200, 50).x(), chart.R2M(1, 200, 50).y())), QColor(Qt::yellow));
    // Handlers that draw something else ask for it with an update or Invalidate, even while a
    // cross-hair moves.
    bar->SetPosX(300);
    chart.Invalidate();
    chart.grab();
    EXPECT_EQ(chart.RenderCount(), rendered + 3);
    chart.update();
    chart.grab();
    EXPECT_EQ(chart.RenderCount(), rendered + 4);
}

TEST_F(ChartRepaint, ADraggedBarOnlyRepaintsTheCrossHairs)
{
    chart.CrossHair1()->SetMode(TCrossHair::Vertical);
    chart.CrossHair1()->SetPosX(500);
    chart.SetMouseAction(TRChart::MouseDragCrossHair);
    chart.grab();
    const int rendered = chart.RenderCount();
    const QPoint from(chart.R2M(1, 500, 0).x(), chart.PlotRect().center().y());
    QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)), QPointF(chart.mapToGlobal(from + QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 0));
    chart.grab();
    EXPECT_GT(chart.CrossHair1()->PosX(), 500);
    EXPECT_EQ(chart.RenderCount(), rendered);
}

// Every pixel column of the plot between the first and the last sample holds one unbroken
// run of the data colour, and that run meets the line through the samples at the column.
void ExpectLineThroughSamples(TRChart& chart, const std::vector<int16_t>& samples, double low, double high)
{
    chart.SetRange(1, low, -4000, high, 4000);
    const QImage image = chart.grab().toImage();
    const QRect plot = chart.PlotRect();
    const QColor red(Qt::red);
    int checked = 0;
    for (int col = 1; col < plot.width() - 1; ++col) {
        const int x = plot.left() + col;
        const double real = low + (col + 0.5) / plot.width() * (high - low); // sample number (0 at index 0)
        const int i = int(std::floor(real));
        if (i < 0 || i + 1 >= int(samples.size()))
            continue;
        const double value = samples[std::size_t(i)] + (real - i) * (samples[std::size_t(i) + 1] - samples[std::size_t(i)]);
        const int lineY = chart.R2M(1, real, value).y();
        int first = -1, last = -1, runs = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            const bool on = QColor(image.pixel(x, y)) == red;
            if (on && (last != y - 1 || first < 0)) {
                ++runs;
                first = first < 0 ? y : first;
            }
            if (on)
                last = y;
        }
        SCOPED_TRACE("column " + std::to_string(col));
        ASSERT_EQ(runs, 1);
        EXPECT_LE(first, lineY + 2);
        EXPECT_GE(last, lineY - 2);
        ++checked;
    }
    EXPECT_GT(checked, plot.width() / 2);
}

TEST_F(ChartRepaint, ZoomedLinesRunThroughEverySampleWithoutGaps)
{
    std::vector<int16_t> samples(5000);
    for (int i = 0; i < 5000; ++i)
        samples[std::size_t(i)] = int16_t(3000 * std::sin(i * 0.05) + (i * 7919) % 400 - 200);
    chart.SetDataColor(Qt::red);
    chart.SetLineWidth(2);
    chart.AddSeries(TChartData::Create(TSampleView(samples.data(), int(samples.size()))), 0, 1);
    struct Case {
        const char* name;
        double low, high;
    } cases[] = {{"62 samples", 1000, 1062}, {"300 samples", 2000, 2300}, {"a window reaching past the end", 4950, 5012}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLineThroughSamples(chart, samples, c.low, c.high);
    }
}

} // namespace
