// The main window's zoom mode, bar drag, pan, zoom entries, cursor read-out, lap hint and the
// detail charts' context menu, driven by mouse events sent to the window's charts.
#include "chart/RChart.h"
#include "devicelink/ui/Splash.h"
#include "runs/Global.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

class ZoomWindow : public ViewerWindows {
protected:
    static constexpr int N = 5000;
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    void TearDown() override
    {
        ShowDlg->ContextPU->hide();
        ViewerWindows::TearDown();
    }
    // 5000 samples with markers at 1000, 2000 and 3000.
    void LoadRun()
    {
        Load(WriteRun("z.zvr", RunBytes::Zvr(RunBytes::Ramp(N), {{1000, "A", 0}, {2000, "B", 0}, {3000, "C", 0}})));
    }
    static void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Presses at `from`, moves to `to` in one step and releases there.
    static void Drag(QWidget* w, QPoint from, QPoint to, bool release = true)
    {
        Send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        if (release)
            Send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    static QPoint PixelOf(TRChart* c, double sample)
    {
        return QPoint(c->R2M(1, sample, 0).x(), c->PlotRect().center().y());
    }
    static double Left(TShowDlg& w) { return w.FullData->CrossHair1()->PosX(); }
    static double Right(TShowDlg& w) { return w.FullData->CrossHair2()->PosX(); }
    // Every detail chart shows low..high on x.
    static void ExpectDetailRange(TShowDlg& w, double low, double high)
    {
        for (TRChart* c : w.FDetailCharts) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_DOUBLE_EQ(c->Scale1X()->RangeLow(), low);
            EXPECT_DOUBLE_EQ(c->Scale1X()->RangeHigh(), high);
        }
    }
};

TEST_F(ZoomWindow, TheButtonShowsTheBarsAtTheLastWindowAndHidesThemAgain)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    EXPECT_EQ(w.FullData->CrossHair1()->Mode(), TCrossHair::Off);
    ExpectDetailRange(w, 0, N);
    EXPECT_EQ(w.Zoomaus1->text(), "Zoom on");

    QTest::mouseClick(w.ZoomB, Qt::LeftButton);
    EXPECT_TRUE(w.ZoomB->isChecked());
    EXPECT_EQ(w.FullData->CrossHair1()->Mode(), TCrossHair::Vertical);
    EXPECT_EQ(w.FullData->CrossHair2()->Mode(), TCrossHair::Vertical);
    EXPECT_DOUBLE_EQ(Left(w), 500);
    EXPECT_DOUBLE_EQ(Right(w), 4500);
    ExpectDetailRange(w, 500, 4500);
    EXPECT_EQ(w.FullData->MouseAction(), TRChart::MouseDragCrossHair);
    EXPECT_EQ(w.ZoomData3->MouseAction(), TRChart::MousePanHoriz);
    EXPECT_EQ(w.Zoomaus1->text(), "Zoom off");
    EXPECT_EQ(w.ZoomB->toolTip(), "Turn off zoom");

    // The menu entry switches it off; the window is kept for the next time.
    w.FZoomFirst = 700;
    w.Zoomaus1->trigger();
    EXPECT_FALSE(w.ZoomB->isChecked());
    EXPECT_EQ(w.FullData->CrossHair1()->Mode(), TCrossHair::Off);
    EXPECT_EQ(w.FullData->MouseAction(), TRChart::MouseNone);
    ExpectDetailRange(w, 0, N);
    w.Zoomaus1->trigger();
    ExpectDetailRange(w, 700, 4500);
}

TEST_F(ZoomWindow, TenSamplesKeepTheBarsHiddenWithADownButton)
{
    Load(WriteRun("ten.zvr", RunBytes::Zvr(RunBytes::Ramp(10), {})));
    TShowDlg& w = *ShowDlg;
    QTest::mouseClick(w.ZoomB, Qt::LeftButton);
    EXPECT_TRUE(w.ZoomB->isChecked());
    EXPECT_EQ(w.FullData->CrossHair1()->Mode(), TCrossHair::Off);
    EXPECT_EQ(w.Zoomaus1->text(), "Zoom off");
    EXPECT_DOUBLE_EQ(w.ZoomData2->Scale1X()->RangeLow(), 0);
    EXPECT_EQ(w.FullData->MouseAction(), TRChart::MouseNone);
}

TEST_F(ZoomWindow, DraggingABarSnapsTo123AndTheDetailChartsFollow)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    w.ZoomB->click();
    w.FZoomFirst = 1000;
    w.FZoomLast = 2000;
    w.ZoomBClick();
    TRChart* full = w.FullData;
    const QPoint right = PixelOf(full, 2000);

    // Too close: the bar is put back 123 samples right of the left one, the charts stay.
    Drag(full, right, PixelOf(full, 1100));
    EXPECT_DOUBLE_EQ(Left(w), 1000);
    EXPECT_DOUBLE_EQ(Right(w), 1123);
    ExpectDetailRange(w, 1000, 2000);

    // Far enough: every move gives the charts the new window at once.
    Drag(full, PixelOf(full, 1123), PixelOf(full, 3000), false);
    EXPECT_GT(Right(w), 2900);
    ExpectDetailRange(w, 1000, Right(w));
    EXPECT_EQ(w.FZoomLast, int(Right(w)));
    Send(full, QEvent::MouseButtonRelease, PixelOf(full, 3000), Qt::LeftButton, Qt::NoButton);
}

TEST_F(ZoomWindow, WithoutHighPerformanceTheChartsWaitForTheRelease)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    GlobalDlg->Options->HighPerformance = false;
    w.ZoomB->click();
    TRChart* full = w.FullData;
    Drag(full, PixelOf(full, 4500), PixelOf(full, 3000), false);
    const double right = Right(w);
    EXPECT_LT(right, 3100);
    ExpectDetailRange(w, 500, 4500);
    Send(full, QEvent::MouseButtonRelease, PixelOf(full, 3000), Qt::LeftButton, Qt::NoButton);
    ExpectDetailRange(w, 500, right);
    EXPECT_EQ(w.FZoomLast, int(right));
}

TEST_F(ZoomWindow, PanningADetailChartMovesTheBarsAndTheOtherCharts)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    w.ZoomB->click();
    TRChart* c = w.ZoomData2;
    const QPoint centre = c->PlotRect().center();
    // Dragging the picture left shows later samples.
    Drag(c, centre, centre - QPoint(c->PlotRect().width() / 4, 0));
    const double low = c->Scale1X()->RangeLow();
    EXPECT_NEAR(low, 1500, 10); // a quarter of 4000 samples
    EXPECT_DOUBLE_EQ(Left(w), low);
    EXPECT_DOUBLE_EQ(Right(w), c->Scale1X()->RangeHigh());
    EXPECT_EQ(w.FZoomFirst, int(low));
    ExpectDetailRange(w, low, c->Scale1X()->RangeHigh());
}

TEST_F(ZoomWindow, WithoutHighPerformanceThePanIsSharedOnTheRelease)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    GlobalDlg->Options->HighPerformance = false;
    w.ZoomB->click();
    TRChart* c = w.ZoomData4;
    const QPoint centre = c->PlotRect().center();
    const QPoint to = centre + QPoint(c->PlotRect().width() / 8, 0);
    Drag(c, centre, to, false);
    const double low = c->Scale1X()->RangeLow();
    EXPECT_NEAR(low, 0, 10); // half a quarter of 4000 samples to the left
    EXPECT_DOUBLE_EQ(Left(w), low); // the bars follow at once
    EXPECT_DOUBLE_EQ(w.ZoomData1->Scale1X()->RangeLow(), 500);
    Send(c, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ExpectDetailRange(w, low, c->Scale1X()->RangeHigh());
}

TEST_F(ZoomWindow, ZoomEntriesWorkAroundTheCursorSample)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    w.FCursorSample = 3000;
    w.N2xZoom->trigger(); // 5000 wide -> 2500
    EXPECT_TRUE(w.ZoomB->isChecked());
    ExpectDetailRange(w, 1750, 4250);
    w.N4xZoom->trigger(); // 2500 -> 625
    ExpectDetailRange(w, 2688, 3312);
    w.FCursorSample = 100;
    w.NM4xZoom->trigger(); // 624 -> 2496, reaching before the run
    ExpectDetailRange(w, -1148, 1348);
    w.NM2xZoom->trigger();
    ExpectDetailRange(w, -2396, 2596);
    w.FCursorSample = 200;
    for (int i = 0; i < 12; ++i)
        w.N2xZoom->trigger();
    ExpectDetailRange(w, 169, 231);
}

TEST_F(ZoomWindow, TheCursorRowReadsTheSampleUnderTheMouse)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    TRChart* c = w.ZoomData3;
    Send(c, QEvent::MouseMove, PixelOf(c, 1000), Qt::NoButton, Qt::NoButton);
    const int s = w.FCursorSample;
    EXPECT_NEAR(s, 1000, 5);
    const TReadoutTexts& t = w.FReadoutText;
    EXPECT_EQ(t[RowCursor][Channels::Voltage], QString::number(700 + (s - 1) % 100));
    EXPECT_EQ(t[RowCursor][Channels::Current], QString::number((s - 1) % 50));
    EXPECT_EQ(t[RowCursor][Channels::Time], "16");
    EXPECT_NE(t[RowCursor][Channels::Power], "n/a");

    // The rim has no sample; the window's own surface only resets the texts.
    Send(c, QEvent::MouseMove, QPoint(5, c->height() / 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.FCursorSample, -1);
    EXPECT_EQ(t[RowCursor][Channels::Voltage], "n/a");
    Send(w.FullData, QEvent::MouseMove, PixelOf(w.FullData, 2500), Qt::NoButton, Qt::NoButton);
    EXPECT_NEAR(w.FCursorSample, 2500, 10);
    Send(&w, QEvent::MouseMove, QPoint(w.width() / 2, w.FullData->y() - 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(t[RowCursor][Channels::Voltage], "n/a");
    EXPECT_NEAR(w.FCursorSample, 2500, 10);
}

TEST_F(ZoomWindow, TheStripNamesTheLapOfACircle)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    *w.FLapColumns[0] = QStringList{"16.4", "16.3"};
    const int h = w.FStripBitmaps[0].height();
    auto over = [&](TRChart* c, int sample) {
        const QPoint p(c->x() + c->R2M(1, sample, 0).x(), c->y() - h / 2);
        Send(&w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        return w.toolTip();
    };
    EXPECT_EQ(over(w.FullData, 1000), "Lap 1 - 16.4 sec");
    EXPECT_EQ(over(w.ZoomData1, 2000), "Lap 2 - 16.3 sec");
    EXPECT_EQ(over(w.FullData, 3000), ""); // the last marker opens no lap
    EXPECT_EQ(over(w.FullData, 1500), "");
    // Circles scrolled out of the detail chart's plot are not drawn, so they name nothing.
    w.FZoomFirst = 2500;
    w.FZoomLast = 4500;
    w.ZoomB->click();
    EXPECT_EQ(over(w.FullData, 1000), "Lap 1 - 16.4 sec");
    const QPoint before(w.ZoomData1->x() + w.ZoomData1->R2M(1, 1000, 0).x(), w.ZoomData1->y() - h / 2);
    Send(&w, QEvent::MouseMove, before, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.toolTip(), "");
    // Moving onto a chart takes the hint away.
    over(w.FullData, 1000);
    Send(w.ZoomData4, QEvent::MouseMove, QPoint(100, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.toolTip(), "");
}

TEST_F(ZoomWindow, TheLapHintSitsAboveItsCircleAndStaysWhileThePointerRests)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    *w.FLapColumns[0] = QStringList{"16.4", "16.3"};
    w.show();
    QApplication::processEvents();
    auto* hint = w.findChild<QLabel*>("LapHintL");
    ASSERT_NE(hint, nullptr);
    const int h = w.FStripBitmaps[0].height(), r = h / 2;
    struct Case {
        const char* name;
        TRChart* chart;
        int sample;
        QString text;
    };
    const Case cases[] = {
        {"overview strip, lap 1", w.FullData, 1000, "Lap 1 - 16.4 sec"},
        {"detail strip, lap 2", w.ZoomData1, 2000, "Lap 2 - 16.3 sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cx = c.chart->x() + c.chart->R2M(1, c.sample, c.chart->Scale1Y()->RangeLow()).x();
        const int stripTop = c.chart->y() - h;
        const QPoint pointer(cx, stripTop + r);
        Send(&w, QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), c.text);
        // At the circle's left edge, one circle diameter above the strip's top, clear of the pointer.
        EXPECT_EQ(hint->x(), cx - r);
        EXPECT_EQ(hint->y(), stripTop - h);
        EXPECT_FALSE(hint->geometry().contains(pointer));
        EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));

        // Resting on the circle: small moves on it, the tool-tip event a resting pointer raises
        // and the tool tip's own hide leave the hint where it is, and no second copy shows.
        for (int dx : {-1, 1, 0}) {
            Send(&w, QEvent::MouseMove, pointer + QPoint(dx, 0), Qt::NoButton, Qt::NoButton);
            EXPECT_TRUE(hint->isVisible());
            EXPECT_EQ(hint->x(), cx - r);
            EXPECT_EQ(hint->y(), stripTop - h);
        }
        QHelpEvent rest(QEvent::ToolTip, pointer, w.mapToGlobal(pointer));
        QApplication::sendEvent(&w, &rest);
        EXPECT_FALSE(QToolTip::isVisible());
        QToolTip::hideText();
        QApplication::processEvents();
        EXPECT_TRUE(hint->isVisible());

        // Off the circle in the strip, onto a chart, or out of the window: the hint goes.
        Send(&w, QEvent::MouseMove, QPoint(cx + 3 * h, stripTop + r), Qt::NoButton, Qt::NoButton);
        EXPECT_FALSE(hint->isVisible());
        Send(&w, QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(hint->isVisible());
        Send(c.chart, QEvent::MouseMove, QPoint(100, 20), Qt::NoButton, Qt::NoButton);
        EXPECT_FALSE(hint->isVisible());
        Send(&w, QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(hint->isVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&w, &leave);
        EXPECT_FALSE(hint->isVisible());
    }
}

TEST_F(ZoomWindow, ARightClickOpensTheMenuOnTheSampleUnderIt)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    TRChart* c = w.ZoomData2;
    w.FCursorSample = 4444; // as the Up key leaves it
    Send(c, QEvent::MouseButtonPress, PixelOf(c, 1200), Qt::RightButton, Qt::RightButton);
    EXPECT_NEAR(w.FCursorSample, 1200, 5);
    EXPECT_TRUE(w.ContextPU->isVisible());
    w.ContextPU->hide();

    Send(c, QEvent::MouseButtonPress, QPoint(3, 10), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(w.FCursorSample, -1);
    EXPECT_FALSE(w.ContextPU->isVisible());
    Send(c, QEvent::MouseButtonPress, PixelOf(c, 1200), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(w.ContextPU->isVisible());
}

TEST_F(ZoomWindow, NoRunOpensNoMenu)
{
    TShowDlg& w = *ShowDlg;
    Send(w.ZoomData2, QEvent::MouseButtonPress, w.ZoomData2->PlotRect().center(), Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(w.ContextPU->isVisible());
}

TEST_F(ZoomWindow, AZoomedRunReadsTheCursorRowAtItsOwnScale)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    w.FZoomFirst = 900;
    w.FZoomLast = 1400;
    w.ZoomB->click();
    ExpectDetailRange(w, 900, 1400);
    w.grab();
    // A pixel of the zoomed chart is a tenth of the whole run's: the row reads the sample
    // under the mouse within one pixel.
    const TRChart* c = w.ZoomData2;
    const double perPixel = 500.0 / c->PlotRect().width();
    Send(w.ZoomData2, QEvent::MouseMove, PixelOf(w.ZoomData2, 1000), Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    const int s = w.FCursorSample;
    EXPECT_NEAR(s, 1000, 1 + perPixel);
    EXPECT_EQ(w.FReadoutText[RowCursor][Channels::Voltage], QString::number(700 + (s - 1) % 100));

    // The picture of the zoomed window with its cursor row.
    const QPixmap window = w.grab();
    ASSERT_FALSE(window.isNull());
    const QString out = QCoreApplication::applicationDirPath() + "/kalvo-zoomed-window.png";
    EXPECT_TRUE(window.save(out)) << out.toStdString();
}

} // namespace
