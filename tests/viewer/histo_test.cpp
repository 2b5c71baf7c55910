// The histogram window against loaded runs: counting over the evaluation section after the
// start-up delay, axis drags with real mouse events, limits kept in "Kalvo.ini" across closes
// and restarts, and the print-out read back from a PDF printer, with pictures of the window and
// of the printed page in the build folder (tests/kalvo-histogram*.png).
#include "chart/RChart.h"
#include "framework/DateTime.h"
#include "framework/ui/Printer.h"
#include "runs/Global.h"
#include "viewer/Histo.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/PdfPages.h"
#include "support/ViewerWindows.h"

namespace {

int Total(const TIntVector& v)
{
    int t = 0;
    for (int i = 1; i <= v.NrOfElem(); ++i)
        t += v[i];
    return t;
}

class Histo : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    void TearDown() override
    {
        if (HistoDlg && HistoDlg->isVisible())
            HistoDlg->reject();
        ViewerWindows::TearDown();
    }
    // Opens the window and runs the start-up timer's work at once.
    void OpenAndCount()
    {
        Open();
        ASSERT_TRUE(HistoDlg->StartupTimer->isActive());
        HistoDlg->StartupTimerTimer();
    }
    void Open()
    {
        HistoDlg->show();
        QApplication::setActiveWindow(HistoDlg);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(HistoDlg));
    }
    // A drag on a chart with real mouse events: press, the moves, release.
    static void Drag(TRChart* chart, Qt::MouseButton button, QPoint from, const std::vector<QPoint>& path)
    {
        QTest::mousePress(chart, button, Qt::NoModifier, from);
        for (const QPoint& p : path)
            QTest::mouseMove(chart, p);
        QTest::mouseRelease(chart, button, Qt::NoModifier, path.empty() ? from : path.back());
    }
    void LoadRamp(int samples, const std::vector<RunBytes::Marker>& markers = {})
    {
        Load(WriteRun("histo.zvr", RunBytes::Zvr(RunBytes::Ramp(samples), markers)));
    }
    QString Pdf() const { return QDir(folder.path()).filePath(QStringLiteral("histo.pdf")); }
    // Restarts the program's windows on the same folder.
    void Restart()
    {
        if (HistoDlg->isVisible())
            HistoDlg->reject();
        ShowDlg->FModified = false;
        KalvoWindows::DestroyAll();
        KalvoWindows::CreateAll();
        SplashDlg->hide();
        ShowDlg->show();
    }
};

TEST_F(Histo, CountsTheEvaluationSectionOnceTheStartupTimerFires)
{
    // Current (s % 50) A, throttle -20, 0, 50, 100 in turn; the section is rows 401..1601.
    LoadRamp(2000, {{401, "A", 0}, {1601, "B", 0}});
    Open();
    EXPECT_EQ(HistoDlg->StartupTimer->interval(), 200);
    EXPECT_TRUE(HistoDlg->StartupTimer->isSingleShot());
    EXPECT_EQ(Total(GlobalDlg->CurrentVec), 0) << "nothing counted before the timer";
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the hourglass shows until then";
    HistoDlg->StartupTimerTimer();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const TGlobalDlg& g = *GlobalDlg;
    EXPECT_EQ(Total(g.CurrentVec), 1201 - 25); // 25 rows of 0 A
    EXPECT_EQ(Total(g.ThrottleVec), 900);
    EXPECT_EQ(g.ThrottleVec[1], 300);
    EXPECT_EQ(g.ThrottleVec[11], 300);
    EXPECT_EQ(g.ThrottleVec[20], 300);
    EXPECT_EQ(Total(g.BreakVec), 301);
    EXPECT_EQ(g.BreakVec[5], 301);

    // A second showing counts anew; nothing accumulates.
    HistoDlg->reject();
    OpenAndCount();
    EXPECT_EQ(Total(GlobalDlg->BreakVec), 301);
    EXPECT_TRUE(HistoDlg->grab().save(QStringLiteral("kalvo-histogram.png")));
}

TEST_F(Histo, ClosingWithinTheDelayCountsNothing)
{
    LoadRamp(500);
    Open();
    HistoDlg->reject();
    EXPECT_FALSE(HistoDlg->StartupTimer->isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Total(GlobalDlg->ThrottleVec), 0);
}

TEST_F(Histo, SectionMarkersOutsideTheRunCountOnlyTheRunsSamples)
{
    LoadRamp(100, {{-50, "A", 0}, {5000, "B", 0}});
    OpenAndCount();
    EXPECT_EQ(Total(GlobalDlg->ThrottleVec) + Total(GlobalDlg->BreakVec), 100);
}

TEST_F(Histo, AnAllZeroCurrentSectionLeavesTheCurrentChartEmpty)
{
    std::vector<RunBytes::Sample> samples(300, RunBytes::Sample{20, 700, 0, 40});
    for (std::size_t i = 0; i < samples.size(); i += 3)
        samples[i].current = int16_t(-5);
    Load(WriteRun("zero.zvr", RunBytes::Zvr(samples, {})));
    OpenAndCount();
    EXPECT_EQ(Total(GlobalDlg->CurrentVec), 0);
    EXPECT_EQ(GlobalDlg->ThrottleVec[9], 300);
    HistoDlg->grab(); // renders without error
}

TEST_F(Histo, DragsStretchTheAxesInStepsAndStopAtTheirBounds)
{
    LoadRamp(500);
    OpenAndCount();
    TRChart* current = HistoDlg->CurrentChart;
    auto xHigh = [&] { return current->Scale1X()->RangeHigh(); };
    const QPoint start(300, current->height() / 2);
    const int y = start.y();

    Drag(current, Qt::LeftButton, start, {{339, y}});
    EXPECT_EQ(xHigh(), 200);
    Drag(current, Qt::LeftButton, start, {{340, y}});
    EXPECT_EQ(xHigh(), 180);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the release restores the cursor";

    // Right from 180: stops at 60, then back left counts from where the drag stopped.
    QTest::mousePress(current, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(current->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(current, {540, y}); // 6 steps: 60
    EXPECT_EQ(xHigh(), 60);
    QTest::mouseMove(current, {600, y}); // would be 30: the drag re-anchors at 600
    EXPECT_EQ(xHigh(), 60);
    QTest::mouseMove(current, {520, y}); // 80 px back left: 100
    EXPECT_EQ(xHigh(), 100);
    QTest::mouseRelease(current, Qt::LeftButton, Qt::NoModifier, {520, y});
    EXPECT_EQ(current->cursor().shape(), Qt::ArrowCursor);

    // The right button drags a y limit of the chart under the mouse.
    TRChart* brake = HistoDlg->BreakChart;
    Drag(brake, Qt::RightButton, {300, 40}, {{300, 60}});
    EXPECT_EQ(brake->Scale1Y()->RangeLow(), -95);
    Drag(brake, Qt::RightButton, {300, 40}, {{300, 400}, {300, 900}});
    EXPECT_EQ(brake->Scale1Y()->RangeLow(), -5);
    Drag(brake, Qt::RightButton, {300, 400}, {{300, 20}, {300, -400}});
    EXPECT_EQ(brake->Scale1Y()->RangeLow(), -100);
    TRChart* throttle = HistoDlg->ThrottleChart;
    Drag(throttle, Qt::RightButton, {300, 100}, {{300, 60}});
    EXPECT_EQ(throttle->Scale1Y()->RangeHigh(), 90);
    Drag(current, Qt::RightButton, {300, 100}, {{300, 80}});
    EXPECT_EQ(current->Scale1Y()->RangeHigh(), 95);

    // A left press on another chart drags nothing; the middle button neither.
    Drag(throttle, Qt::LeftButton, {300, 50}, {{500, 50}});
    Drag(current, Qt::MiddleButton, start, {{600, y}});
    EXPECT_EQ(xHigh(), 100);
    EXPECT_EQ(throttle->Scale1X()->RangeHigh(), 100);
}

TEST_F(Histo, LimitsSurviveCloseReopenAndRestart)
{
    LoadRamp(500);
    OpenAndCount();
    Drag(HistoDlg->CurrentChart, Qt::LeftButton, {300, 50}, {{380, 50}});
    Drag(HistoDlg->BreakChart, Qt::RightButton, {300, 40}, {{300, 80}});
    Drag(HistoDlg->ThrottleChart, Qt::RightButton, {300, 100}, {{300, 80}});
    QTest::keyClick(HistoDlg, Qt::Key_Escape);
    EXPECT_FALSE(HistoDlg->isVisible());
    const TKalvoOptions file;
    EXPECT_EQ(file.CurrentX, 160);
    EXPECT_EQ(file.CurrentY, 100);
    EXPECT_EQ(file.ThrottleY, 95);
    EXPECT_EQ(file.BrakeY, -90);

    OpenAndCount();
    EXPECT_EQ(HistoDlg->CurrentChart->Scale1X()->RangeHigh(), 160);
    Restart();
    EXPECT_EQ(HistoDlg->CurrentChart->Scale1X()->RangeLow(), 1);
    EXPECT_EQ(HistoDlg->CurrentChart->Scale1X()->RangeHigh(), 160);
    EXPECT_EQ(HistoDlg->ThrottleChart->Scale1Y()->RangeHigh(), 95);
    EXPECT_EQ(HistoDlg->BreakChart->Scale1Y()->RangeLow(), -90);
}

TEST_F(Histo, LimitsThatWouldEmptyAnAxisStartInsideTheDragRange)
{
    TKalvoOptions& o = *GlobalDlg->Options;
    o.CurrentX = 1;
    o.CurrentY = 0;
    o.ThrottleY = -10;
    o.BrakeY = 0;
    ASSERT_TRUE(o.Save());
    Restart();
    EXPECT_EQ(HistoDlg->CurrentChart->Scale1X()->RangeHigh(), 60);
    EXPECT_EQ(HistoDlg->CurrentChart->Scale1Y()->RangeHigh(), 5);
    EXPECT_EQ(HistoDlg->ThrottleChart->Scale1Y()->RangeHigh(), 5);
    EXPECT_EQ(HistoDlg->BreakChart->Scale1Y()->RangeLow(), -5);
}

TEST_F(Histo, PrintsTheThreeChartsOnOneLandscapePage)
{
    Printing::ScopedPdfPrinting seam(Pdf(), {"PDF Printer", "Office Laser"});
    LoadRamp(2000, {{401, "A", 0}, {1601, "B", 0}});
    OpenAndCount();

    seam.AnswerDialogs(false);
    QTest::keyClick(HistoDlg, Qt::Key_P);
    EXPECT_EQ(seam.DialogCount(), 1);
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(TKalvoOptions().LastPrinter, "");

    seam.AnswerDialogs(true, "Office Laser");
    QTest::mouseClick(HistoDlg->PrintB, Qt::LeftButton);
    EXPECT_EQ(GlobalDlg->Options->LastPrinter, "Office Laser");
    EXPECT_EQ(TKalvoOptions().LastPrinter, "Office Laser");

    const std::vector<PdfPages::Page> pages = PdfPages::Words(Pdf());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height) << "landscape";
    const QString text = PdfPages::Text(Pdf());
    for (const char* word : {"Current", "Throttle", "Brake", "40 %", "100 %", "histo.zvr"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
    EXPECT_FALSE(text.contains("-40 %")) << "the brake chart's ticks read as positive percentages";
    EXPECT_TRUE(text.contains(FormatShortDate(DateTimeNow())));
    EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 1, QStringLiteral("kalvo-histogram-print.png")));
    // Printing leaves the window's own colours and rims.
    EXPECT_EQ(HistoDlg->CurrentChart->ChartCol(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(HistoDlg->CurrentChart->RightRim(), 30);
    EXPECT_TRUE(HistoDlg->CurrentChart->AutoRedraw());
}

TEST_F(Histo, TallChartsShrinkToFitThePage)
{
    Printing::ScopedPdfPrinting seam(Pdf());
    LoadRamp(500);
    OpenAndCount();
    // Charts far taller than the page is in proportion: all three must still fit.
    for (TRChart* c : {HistoDlg->CurrentChart, HistoDlg->ThrottleChart, HistoDlg->BreakChart})
        c->resize(500, 700);
    {
        Printing::TPrinter printer;
        printer.Device().setPageOrientation(QPageLayout::Landscape);
        QPainter canvas;
        ASSERT_TRUE(canvas.begin(&printer.Device()));
        HistoDlg->PrintPage(canvas, printer);
    }
    const std::vector<PdfPages::Page> pages = PdfPages::Words(Pdf());
    ASSERT_EQ(pages.size(), 1u);
    const double margin = 4.0 / 25.4 * 72.0;
    bool brakeAxis = false, date = false;
    for (const PdfPages::Word& w : pages[0].words) {
        EXPECT_LE(w.yMax, pages[0].height - margin + 0.5) << w.text.toStdString();
        brakeAxis = brakeAxis || w.text == "Brake";
        date = date || w.text == FormatShortDate(DateTimeNow());
    }
    EXPECT_TRUE(brakeAxis);
    EXPECT_TRUE(date);
}

// The window's place and its texts: sized before it is placed, in the middle of the
// screen's free area at every showing, and its captions and units whole and off the bars.
TEST_F(Histo, EveryShowingIsSizedThenCentredWhollyOnTheScreen)
{
    LoadRamp(500);
    // The main window off-centre: a dialog placed on its parent would sit elsewhere.
    ShowDlg->showNormal();
    ShowDlg->setGeometry(0, 0, 500, 400);
    const QScreen* screen = ShowDlg->screen();
    ASSERT_NE(screen, nullptr);
    const QRect free = screen->availableGeometry();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing == 1 ? "first showing" : "second showing");
        Open();
        const QRect frame = HistoDlg->frameGeometry();
        EXPECT_EQ(HistoDlg->size(), QSize(int(screen->size().width() * 0.95), int(screen->size().height() * 0.9)));
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        EXPECT_LE(std::abs(frame.center().x() - free.center().x()), 1) << frame.x();
        EXPECT_LE(std::abs(frame.center().y() - free.center().y()), 1) << frame.y();
        HistoDlg->reject();
    }
}

TEST_F(Histo, CaptionsAndUnitsStandWholeAndOffTheBars)
{
    LoadRamp(2000);
    OpenAndCount();
    (void)HistoDlg->grab();
    for (TRChart* chart : {HistoDlg->CurrentChart, HistoDlg->ThrottleChart, HistoDlg->BreakChart}) {
        SCOPED_TRACE(chart->Caption().toStdString());
        const QRect plot = chart->PlotRect().adjusted(-1, -1, 0, 0);
        const QRect caption = chart->CaptionRect();
        const QRect yUnit = chart->ScaleCaptionRect(chart->Scale1Y());
        EXPECT_TRUE(chart->rect().contains(caption));
        EXPECT_FALSE(caption.intersects(plot)) << "the caption is not drawn over the bars";
        EXPECT_TRUE(chart->rect().contains(yUnit));
        EXPECT_FALSE(yUnit.intersects(plot));
        EXPECT_FALSE(yUnit.intersects(caption));
    }
    // The x units of the charts that show their x scale, short of the window's right edge.
    for (TRChart* chart : {HistoDlg->CurrentChart, HistoDlg->BreakChart}) {
        const QRect xUnit = chart->ScaleCaptionRect(chart->Scale1X());
        EXPECT_TRUE(chart->rect().adjusted(0, 0, -2, 0).contains(xUnit)) << chart->Caption().toStdString();
    }
    EXPECT_TRUE(HistoDlg->grab().save(QStringLiteral("kalvo-histogram-captions.png")));
}

} // namespace
