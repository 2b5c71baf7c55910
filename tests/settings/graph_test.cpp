// The frequency-graph editor on a chart of its own, driven by real mouse events: hover within
// 5 pixels, column selection, dragging one point and the whole curve, clamping on release, and
// the selected column's tick.
#include "settings/FreqGraph.h"

#include "chart/RChart.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

class FreqGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(460, 240);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        chart.setFont(font);
        levels = Levels::DefaultRamp();
        graph.SetUp(font);
        graph.Draw();
        QObject::connect(&graph, &TFreqGraph::Grabbed, [this] { ++grabbed; });
    }

    QPoint Mark(int column) const { return chart.R2M(1, column, graph.MarkHeights()[std::size_t(column)]); }
    QPoint AtLevel(int column, double level) const { return chart.R2M(1, column, level); }

    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), chart.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &e);
    }
    void Move(const QPoint& at, Qt::MouseButtons held = Qt::NoButton) { Send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Press(const QPoint& at, Qt::MouseButton b) { Send(QEvent::MouseButtonPress, at, b, b); }
    void Release(const QPoint& at, Qt::MouseButton b) { Send(QEvent::MouseButtonRelease, at, b, Qt::NoButton); }

    bool Hand() const
    {
        return chart.testAttribute(Qt::WA_SetCursor) && chart.cursor().shape() == Qt::PointingHandCursor;
    }

    TRChart chart;
    Levels::TCurve levels{};
    int32_t selected = 0, grabbedLine = -1, grabbedMark = -1;
    bool printing = false;
    TFreqGraph graph{&chart, {levels, selected, grabbedLine, grabbedMark, printing}};
    int grabbed = 0;
};

TEST_F(FreqGraphTest, HighlightsTheNearestPointWithinFivePixels)
{
    struct Case { const char* name; QPoint offset; bool highlighted; };
    const Case cases[] = {
        {"on the point", {0, 0}, true},
        {"five pixels away", {3, 4}, true},
        {"just over five pixels", {4, 4}, false},
        {"six pixels straight down", {0, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(Mark(12) + c.offset);
        EXPECT_EQ(graph.Highlighted(), c.highlighted ? 12 : -1);
        EXPECT_EQ(Hand(), c.highlighted);
        Move(QPoint(chart.PlotRect().center().x(), 2)); // above the plot: nothing highlighted
        EXPECT_EQ(graph.Highlighted(), -1);
        EXPECT_FALSE(Hand());
    }
    // A point too far away cannot be taken.
    Move(Mark(12) + QPoint(0, 6));
    Press(Mark(12) + QPoint(0, 6), Qt::LeftButton);
    EXPECT_EQ(grabbedLine, -1);
    EXPECT_EQ(grabbed, 0);
    Release(Mark(12) + QPoint(0, 6), Qt::LeftButton);
}

TEST_F(FreqGraphTest, HoverSelectsTheColumnUnderTheMouse)
{
    // Away from the curve the mouse's x decides, rounded; on a point its column.
    struct Case { const char* name; double x; double level; int expected; };
    const Case cases[] = {
        {"column 7", 7.0, 120, 7},
        {"7.4 rounds to 7", 7.4, 120, 7},
        {"7.6 keeps 7 (same truncated column)", 7.6, 120, 7},
        {"8.6 rounds to 9", 8.6, 120, 9},
        {"on the point of column 20", 20.0, 80, 20},
        {"left of the plot clamps to 0", -2.0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(chart.R2M(1, c.x, c.level));
        EXPECT_EQ(selected, c.expected);
    }
}

TEST_F(FreqGraphTest, LeftDragMovesOnePointAndReleaseTruncates)
{
    Move(Mark(10));
    ASSERT_EQ(graph.Highlighted(), 10);
    ASSERT_EQ(selected, 10);
    Press(Mark(10), Qt::LeftButton);
    EXPECT_EQ(grabbed, 1);
    EXPECT_EQ(grabbedLine, 10);
    EXPECT_EQ(grabbedMark, 10);
    EXPECT_EQ(chart.cursor().shape(), Qt::SizeVerCursor);

    const QPoint to = AtLevel(11, 70.6); // the column selection stays while a button is held
    Move(to, Qt::LeftButton);
    EXPECT_EQ(selected, 10);
    EXPECT_EQ(levels[10], int(std::trunc(chart.M2R(1, to).y())));
    EXPECT_GE(levels[10], 69);
    EXPECT_LE(levels[10], 71);
    EXPECT_EQ(levels[9], 36);
    EXPECT_EQ(levels[11], 44);

    // Above the plot the level would pass 129: the point stays where it was.
    const int before = levels[10];
    Move(QPoint(to.x(), chart.PlotRect().top() - 10), Qt::LeftButton);
    EXPECT_EQ(levels[10], before);

    Release(to, Qt::LeftButton);
    EXPECT_EQ(grabbedLine, -1);
    EXPECT_EQ(grabbedMark, -1);
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(levels[10], before);
    EXPECT_EQ(grabbed, 1);
}

TEST_F(FreqGraphTest, RightDragShiftsTheCurveAndReleaseClampsIt)
{
    Move(Mark(30)); // level 120
    Press(Mark(30), Qt::RightButton);
    ASSERT_EQ(grabbedLine, 30);
    // Lift the selected point by about 8 levels: the last columns pass 129 until the release.
    Move(AtLevel(30, 128.5), Qt::RightButton);
    const int d = levels[30] - 120;
    EXPECT_GE(d, 7);
    EXPECT_LE(d, 9);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(levels[std::size_t(i)], 4 * i + d) << i;
    EXPECT_EQ(levels[32], 129 + d);
    EXPECT_GT(levels[32], 129);
    EXPECT_EQ(graph.MarkHeights()[32], 129 + d);

    Release(AtLevel(30, 128.5), Qt::RightButton);
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(levels[std::size_t(i)], std::min(4 * i + d, 129)) << i;
        EXPECT_LE(graph.LineHeights()[std::size_t(i)], 129.0) << i;
        EXPECT_LE(graph.MarkHeights()[std::size_t(i)], 129.0) << i;
    }
    EXPECT_EQ(levels[32], 129);

    // Down below 0: clamped to 0.
    Move(Mark(2));
    Press(Mark(2), Qt::RightButton);
    Move(AtLevel(2, 0.2), Qt::RightButton);
    EXPECT_LT(levels[0], 0);
    Release(AtLevel(2, 0.2), Qt::RightButton);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 0);
    EXPECT_EQ(grabbed, 2);
}

TEST_F(FreqGraphTest, SelectedColumnTickIsGreenExceptWhilePrinting)
{
    auto greenBelowAxis = [this](int column) {
        const QImage image = chart.grab().toImage();
        const int x = chart.R2M(1, column, 0).x();
        int green = 0;
        for (int y = chart.PlotRect().bottom() + 2; y < image.height(); ++y)
            for (int dx = -8; dx <= 8; ++dx) {
                const QColor c = image.pixelColor(x + dx, y);
                if (c.green() > 90 && c.red() < 60 && c.blue() < 60)
                    ++green;
            }
        return green;
    };
    selected = 10;
    chart.update();
    EXPECT_GT(greenBelowAxis(10), 0);
    EXPECT_EQ(greenBelowAxis(15), 0);
    printing = true;
    EXPECT_EQ(greenBelowAxis(10), 0);
}

TEST_F(FreqGraphTest, DrawsTheLevelsAsTheyAreStored)
{
    levels.fill(0);
    levels[3] = 500; // files are not checked
    levels[4] = -20;
    graph.Draw();
    EXPECT_EQ(graph.LineHeights()[3], 500.0);
    EXPECT_EQ(graph.MarkHeights()[4], -20.0);
    EXPECT_EQ(levels[3], 500);
    EXPECT_EQ(chart.Scale1Y()->UserTickText(), "500|850|1250|1980|2960|4420|6930|");
}

} // namespace
