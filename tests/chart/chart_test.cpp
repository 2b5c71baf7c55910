// The chart widget as the viewer drives it: coordinates, mouse actions and their events,
// paint suppression, the data-rendered canvas, printing.
#include "chart/RChart.h"
#include "chart/ScaleTicks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <vector>

namespace {

class ChartTest : public testing::Test {
protected:
    void SetUp() override
    {
        chart.setObjectName("ZoomData1");
        chart.resize(600, 200);
        chart.SetLeftRim(40);
        chart.SetTopRim(10);
        chart.SetRightRim(20);
        chart.SetBottomRim(25);
        chart.SetRange(1, 0, -100, 1000, 100);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(chart.mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &e);
    }
    void Drag(QPoint from, QPoint to)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    TRChart chart;
};

TEST_F(ChartTest, RealToPixelAndBackRoundTrip)
{
    chart.SetRange(2, 0, 0, 1000, 8000);
    const QRect plot = chart.PlotRect();
    EXPECT_EQ(plot, QRect(40, 10, 540, 165));
    EXPECT_EQ(chart.R2M(1, 0, -100), QPoint(plot.left(), plot.top() + plot.height()));
    EXPECT_EQ(chart.R2M(1, 1000, 100), QPoint(plot.left() + plot.width(), plot.top()));
    for (int layer : {1, 2})
        for (QPoint px : {QPoint(40, 10), QPoint(41, 174), QPoint(333, 77), QPoint(579, 175), QPoint(5, 190)}) {
            const QPointF r = chart.M2R(layer, px);
            EXPECT_EQ(chart.R2M(layer, r.x(), r.y()), px) << "layer " << layer;
        }
    // The layers share x but not y.
    EXPECT_EQ(chart.R2M(1, 500, 0).x(), chart.R2M(2, 500, 0).x());
    EXPECT_EQ(chart.R2M(2, 500, 4000).y(), chart.R2M(1, 500, 0).y());
    EXPECT_DOUBLE_EQ(chart.Scale1X()->RangeHigh(), 1000);
    EXPECT_DOUBLE_EQ(chart.Scale2Y()->RangeHigh(), 8000);
}

TEST_F(ChartTest, DraggingACrossHairMovesItAndReportsWhichOne)
{
    chart.SetMouseAction(TRChart::MouseDragCrossHair);
    for (TCrossHair* ch : {chart.CrossHair1(), chart.CrossHair2()}) {
        ch->SetMode(TCrossHair::Vertical);
        ch->SetLineWidth(5);
    }
    chart.CrossHair1()->SetPosX(100);
    chart.CrossHair2()->SetPosX(900);
    std::vector<int> moved;
    QObject::connect(&chart, &TRChart::crossHairMoved, [&](TRChart* sender, TCrossHair* ch) {
        EXPECT_EQ(sender, &chart);
        moved.push_back(ch->Number());
    });
    int released = 0;
    QObject::connect(&chart, &TRChart::mouseUp, [&](TRChart*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        released += b == Qt::LeftButton;
    });

    const QPoint grab = chart.R2M(1, 900, 0) + QPoint(2, 0);
    Drag(grab, chart.R2M(1, 600, 0));
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back(), 2);
    EXPECT_NEAR(chart.CrossHair2()->PosX(), 600, 1000.0 / 540);
    EXPECT_DOUBLE_EQ(chart.CrossHair1()->PosX(), 100);
    EXPECT_EQ(released, 1);

    // A press away from both bars drags nothing; neither does a chart without the action.
    moved.clear();
    Drag(chart.R2M(1, 350, 0), chart.R2M(1, 450, 0));
    chart.SetMouseAction(TRChart::MouseNone);
    Drag(chart.R2M(1, 100, 0), chart.R2M(1, 300, 0));
    EXPECT_TRUE(moved.empty());
    EXPECT_DOUBLE_EQ(chart.CrossHair1()->PosX(), 100);
}

TEST_F(ChartTest, PanningShiftsTheXRangeOfAllLayersAndReportsIt)
{
    chart.SetRange(2, 0, 0, 1000, 10);
    chart.SetMouseAction(TRChart::MousePanHoriz);
    int pans = 0;
    QObject::connect(&chart, &TRChart::zoomPan, [&](TRChart* sender) {
        EXPECT_EQ(sender, &chart);
        ++pans;
    });
    // 108 pixels to the right over a 540-pixel plot showing 1000 samples: 200 samples back.
    Drag(QPoint(300, 100), QPoint(408, 100));
    EXPECT_GE(pans, 1);
    EXPECT_NEAR(chart.Scale1X()->RangeLow(), -200, 1e-9);
    EXPECT_NEAR(chart.Scale1X()->RangeHigh(), 800, 1e-9);
    EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), -100) << "y stays";
    EXPECT_EQ(chart.R2M(2, -200, 0).x(), chart.PlotRect().left());

    pans = 0;
    chart.SetMouseAction(TRChart::MouseNone);
    Drag(QPoint(300, 100), QPoint(400, 100));
    EXPECT_EQ(pans, 0);
}

TEST_F(ChartTest, MouseMoveReportsRealPositionAndWhetherInsideThePlot)
{
    bool inChart = false;
    double rx = 0, ry = 0;
    QObject::connect(&chart, &TRChart::mouseMoveInChart,
                     [&](TRChart*, bool in, Qt::KeyboardModifiers, double x, double y) {
                         inChart = in;
                         rx = x;
                         ry = y;
                     });
    const QPoint mid = chart.R2M(1, 250, 50);
    Send(QEvent::MouseMove, mid, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(inChart);
    EXPECT_NEAR(rx, 250, 1000.0 / 540);
    EXPECT_NEAR(ry, 50, 200.0 / 165);
    Send(QEvent::MouseMove, QPoint(10, 100), Qt::NoButton, Qt::NoButton); // on the left rim
    EXPECT_FALSE(inChart);
    EXPECT_LT(rx, 0);
}

TEST_F(ChartTest, SuppressedPaintingRendersNothingUntilReleased)
{
    chart.repaint();
    const int before = chart.RenderCount();
    ASSERT_GT(before, 0);
    chart.SetSuppressPaint(true);
    chart.SetRange(1, 0, 0, 50, 1);
    chart.MoveTo(0, 0);
    for (int i = 1; i < 50; ++i)
        chart.DrawTo(i, i % 2);
    chart.ShowGraf();
    chart.repaint();
    QApplication::processEvents();
    EXPECT_EQ(chart.RenderCount(), before);
    chart.SetSuppressPaint(false);
    chart.ShowGraf();
    EXPECT_GT(chart.RenderCount(), before);
}

TEST_F(ChartTest, DataRenderedCanvasStartsAtThePlotCorner)
{
    // The viewer draws marker lines at R2M's x minus the left offset.
    int top = -1, left = -1;
    QObject::connect(&chart, &TRChart::dataRendered, [&](TRChart*, QPainter& canvas, int t, int l) {
        top = t;
        left = l;
        canvas.setPen(QPen(Qt::blue, 1));
        const int mx = chart.R2M(1, 500, 0).x() - l;
        canvas.drawLine(mx, 0, mx, 400);
    });
    chart.SetChartCol(Qt::white);
    const QImage image = chart.grab().toImage();
    EXPECT_EQ(top, 10);
    EXPECT_EQ(left, 40);
    const int x = chart.R2M(1, 500, 0).x();
    EXPECT_EQ(QColor(image.pixel(x, 50)), QColor(Qt::blue));
    EXPECT_NE(QColor(image.pixel(x, 190)), QColor(Qt::blue)) << "clipped to the plot area";
}

TEST_F(ChartTest, ASpikeAmongAMillionSamplesIsDrawn)
{
    std::vector<int16_t> samples(1000000, 0);
    samples[777777] = 90;
    chart.SetRange(1, 0, -100, 1000000, 100);
    chart.SetChartCol(Qt::white);
    chart.SetGridCol(Qt::white);
    chart.SetDataColor(Qt::red);
    chart.AddSeries(TChartData::Create(TSampleView(samples.data(), int(samples.size()))), 1, 1, 0);
    const QImage image = chart.grab().toImage();
    const QPoint tip = chart.R2M(1, 777778, 85);
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        found = found || QColor(image.pixel(tip.x() + dx, tip.y())) == QColor(Qt::red);
    EXPECT_TRUE(found);
}

TEST_F(ChartTest, TickEventsGiveEveryTickItsValueAndPlace)
{
    // The histogram labels the brake chart's ticks itself, at the places the chart reports.
    chart.Scale1X()->SetVisible(false);
    chart.Scale1Y()->SetLabels(TScaleLabels::None);
    chart.Scale1Y()->SetTickSpacing(25);
    chart.SetRange(1, 0, -100, 100, 0);
    std::vector<std::pair<double, QPoint>> ticks;
    QObject::connect(&chart, &TRChart::scaleTickDrawn,
                     [&](TRChart*, QPainter&, TChartScale* scale, double value, int x, int y) {
                         EXPECT_EQ(scale, chart.Scale1Y());
                         ticks.emplace_back(value, QPoint(x, y));
                     });
    (void)chart.grab();
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_DOUBLE_EQ(ticks[i].first, -100 + 25.0 * double(i));
        EXPECT_NEAR(ticks[i].second.y(), chart.R2M(1, 0, ticks[i].first).y(), 1);
        EXPECT_LT(ticks[i].second.x(), chart.PlotRect().left());
    }
}

TEST_F(ChartTest, AbsurdRangesDrawWithoutFault)
{
    // Ranges come from stored runs and user zooms; none may make painting cast out of range.
    std::vector<int32_t> samples(3000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = int32_t(i % 7) * 1000;
    chart.AddSeries(TChartData::Create(TSampleView(samples.data(), int(samples.size()))), 1, 1, 0);
    chart.MoveTo(0, 0);
    chart.DrawTo(1e12, -1e12);
    chart.MarkAt(5, 5, 24);
    chart.Bar3D(0, 0, 5, 1e15, 5, 30);
    chart.CrossHair1()->SetMode(TCrossHair::Vertical);
    chart.CrossHair1()->SetPosX(-1e200);
    const double inf = std::numeric_limits<double>::infinity();
    const double ranges[][4] = {{-1e300, -1e300, 1e300, 1e300}, {5, 5, 5, 5},       {1e9, 0, 1e9 + 1, 1},
                                {-1e9, 0, -1e9 + 10, 1},         {0, -inf, inf, 0}, {2999.5, 0, 3000.5, 1}};
    for (const auto& r : ranges) {
        chart.SetRange(1, r[0], r[1], r[2], r[3]);
        EXPECT_FALSE(chart.grab().isNull());
        const QPoint m = chart.R2M(1, r[0], r[1]);
        (void)chart.M2R(1, m);
    }
}

TEST_F(ChartTest, PrintsIntoAPdfPageAndReturnsTheCorner)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("chart.pdf");
    std::vector<double> values(5000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = double(i % 200) - 100;
    chart.SetDataColor(Qt::darkGreen);
    chart.AddSeries(TChartData::Create(TSampleView(values.data(), int(values.size()))));
    chart.SetRange(1, 0, -100, 5000, 100);
    int rendered = 0;
    QObject::connect(&chart, &TRChart::dataRendered, [&](TRChart*, QPainter&, int, int) { ++rendered; });

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    int x = 100, y = 200;
    chart.CopyToOpenPrinter(painter, x, y, false, 0.5);
    ASSERT_TRUE(painter.end());

    EXPECT_EQ(rendered, 1);
    const double factor = double(printer.logicalDpiX()) / chart.logicalDpiX() * 0.5;
    EXPECT_NEAR(x, 100 + chart.width() * factor, 1.0);
    EXPECT_NEAR(y, 200 + chart.height() * factor, 1.0);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Type /Page\n") || bytes.contains("/Type /Page\r") || bytes.contains("/Type /Page "));
    EXPECT_GT(bytes.size(), 2000);
}

// Ink of a colour inside a rectangle of a rendering.
bool HasInk(const QImage& image, const QRect& area, const std::function<bool(QColor)>& ink)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (ink(QColor(image.pixel(x, y))))
                return true;
    return false;
}

bool Dark(QColor c)
{
    return c.lightness() < 110 && c.saturation() < 60;
}

TEST_F(ChartTest, CaptionsAndUnitsStayWhole)
{
    // The histogram's three charts: units of both scales, the chart caption above the plot,
    // and with the top rim 0 below it; every text whole inside the chart and off the plot.
    struct Case {
        const char* name;
        int topRim;
        TScaleLabels yLabels;
        bool captionBelow;
    };
    const Case cases[] = {
        {"numbers, room above", 20, TScaleLabels::Numeric, false},
        {"labels drawn by the owner", 20, TScaleLabels::None, false},
        {"top rim 0, caption below", 0, TScaleLabels::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.SetTopRim(c.topRim);
        chart.SetRightRim(30);
        chart.SetCaptionBelow(c.captionBelow);
        chart.SetCaption("Brake");
        QFont bold(QStringLiteral("Arial"));
        bold.setPointSize(10);
        bold.setBold(true);
        chart.SetCaptionFont(bold);
        chart.SetCaptionColor(QColor(0, 128, 0));
        chart.SetWindCol(Qt::white);
        chart.Scale1X()->SetCaption("& A");
        chart.Scale1Y()->SetCaption("& %");
        chart.Scale1Y()->SetLabels(c.yLabels);
        chart.SetRange(1, 0, c.captionBelow ? -100 : 0, 100, c.captionBelow ? 0 : 100);
        const QImage image = chart.grab().toImage();
        const QRect plot = chart.PlotRect();
        const QRect inside = chart.rect().adjusted(1, 0, -2, 0);
        const QRect caption = chart.CaptionRect();
        const QRect xUnit = chart.ScaleCaptionRect(chart.Scale1X());
        const QRect yUnit = chart.ScaleCaptionRect(chart.Scale1Y());
        for (const QRect& r : {caption, xUnit, yUnit}) {
            ASSERT_TRUE(r.isValid());
            EXPECT_TRUE(inside.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_FALSE(r.intersects(plot.adjusted(-1, -1, 0, 0))) << r.x() << "," << r.y();
        }
        EXPECT_FALSE(yUnit.intersects(caption));
        EXPECT_LT(yUnit.right(), plot.left() - 1) << "the unit stands left of the y scale line";
        // No stroke of the unit at the right edge is cut: the last columns carry no ink.
        EXPECT_TRUE(HasInk(image, xUnit, Dark));
        EXPECT_FALSE(HasInk(image, QRect(chart.width() - 2, xUnit.top(), 2, xUnit.height()), Dark));
        // A caption on the labels' row: the labels it would cover give way (no black in it).
        EXPECT_TRUE(HasInk(image, caption, [](QColor k) { return k.green() > 90 && k.red() < 80; }));
        EXPECT_FALSE(HasInk(image, caption.adjusted(-2, 0, 2, 0), Dark));
    }
}

TEST(ChartScale, CaptionTakesTheScaleFactorAtTheAmpersand)
{
    EXPECT_EQ(ScaleTicks::Caption("& Sec", 0), "Sec");
    EXPECT_EQ(ScaleTicks::Caption("& Sec", 3), "x1000 Sec");
    EXPECT_EQ(ScaleTicks::Caption("Hz", 3), "Hz");
    const ScaleTicks::TTicks seconds = ScaleTicks::Make(0, 16384 * 0.016384, 5);
    EXPECT_EQ(seconds.exponent, 0);
    EXPECT_GE(seconds.values.size(), 5u);
    const ScaleTicks::TTicks big = ScaleTicks::Make(0, 500000, 5);
    EXPECT_EQ(big.exponent, 3);
    EXPECT_EQ(ScaleTicks::Label(big.values.back(), big), "500");
    // User tick texts need ticks at a fixed spacing: 0, 20, ..., 120 over 0..129.
    const ScaleTicks::TTicks levels = ScaleTicks::Make(0, 129, 3, 20);
    EXPECT_EQ(levels.values, (std::vector<double>{0, 20, 40, 60, 80, 100, 120}));
}

} // namespace
