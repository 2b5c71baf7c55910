// The charts after a load: each graph's layer and range, the graph choice of the first detail
// chart, the time scales, and the marker lines and strips in the section colours.
#include "chart/RChart.h"
#include "chart/Scale.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"
#include "runs/Global.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

class Charts : public ViewerWindows {
protected:
    // Sorted: 1 before the run, 2 at 401, 3 (an analysis marker) at 801, 4 at 1601.
    void LoadRunWithMarkers()
    {
        SplashDlg->hide();
        Load(WriteRun("m.zvr", RunBytes::Zvr(RunBytes::Ramp(2000), {{401, "A", 0},
                                                                     {1601, "C", 0},
                                                                     {-300, "Before", 0},
                                                                     {801, "B", 1}})));
        ASSERT_EQ(GlobalDlg->SortedMarkers->Count(), 4);
    }
    // The window-x of a sample on a chart, as the strips place their circles.
    static int StripX(TRChart* chart, int position)
    {
        return chart->x() + chart->R2M(1, position, chart->Scale1Y()->RangeLow()).x();
    }
};

TEST_F(Charts, EveryGraphHasItsLayerAndRange)
{
    LoadRunWithMarkers();
    TShowDlg& w = *ShowDlg;
    const struct {
        TRChart* chart;
        int layer;
        double low, high;
    } layers[] = {
        {w.FullData, 1, -36, 936},  {w.FullData, 2, 232, 875},  {w.FullData, 3, -8, 208},
        {w.FullData, 4, -110, 110}, {w.ZoomData1, 1, -36, 936}, {w.ZoomData1, 2, -36, 936},
        {w.ZoomData1, 3, -2, 42},   {w.ZoomData2, 1, 232, 875}, {w.ZoomData3, 1, -8, 208},
        {w.ZoomData4, 1, -110, 110},
    };
    for (const auto& l : layers) {
        const std::string where = l.chart->objectName().toStdString() + " layer " + std::to_string(l.layer);
        EXPECT_EQ(l.chart->ScaleY(l.layer)->RangeLow(), l.low) << where;
        EXPECT_EQ(l.chart->ScaleY(l.layer)->RangeHigh(), l.high) << where;
        EXPECT_EQ(l.chart->Scale1X()->RangeLow(), 0) << where;
        EXPECT_EQ(l.chart->Scale1X()->RangeHigh(), 2000) << where;
    }
    // The power graph is the one shown on the first detail chart.
    EXPECT_FALSE(w.ZoomData1->LayerVisib(1));
    EXPECT_TRUE(w.ZoomData1->LayerVisib(2));
    EXPECT_FALSE(w.ZoomData1->LayerVisib(3));
    EXPECT_EQ(w.ZoomData1->ActiveLayer(), 2);

    // The time scales follow the charts' x range in seconds once the charts have drawn.
    w.grab();
    EXPECT_DOUBLE_EQ(w.FullScale->RangeLow(), 0);
    EXPECT_DOUBLE_EQ(w.FullScale->RangeHigh(), 2000 * 0.016384);
    EXPECT_DOUBLE_EQ(w.DetailScale->RangeHigh(), 2000 * 0.016384);
}

TEST_F(Charts, MarkersTakeTheSectionColoursInLinesAndStrips)
{
    LoadRunWithMarkers();
    TShowDlg& w = *ShowDlg;
    w.FLeftMarker = 2;
    w.FRightMarker = 4;
    w.UpdateSection(false);
    w.grab();

    const QColor background = w.palette().color(QPalette::Window);
    const QColor green(0, 128, 0), red(255, 0, 0), black(0, 0, 0), yellow(255, 255, 0);
    const struct {
        int position;
        QColor colour;
        bool analysis;
    } markers[] = {{401, green, false}, {801, black, true}, {1601, red, false}};
    for (const auto& [chart, strip] : {std::pair{w.FullData, w.FStripBitmaps[1]}, {w.ZoomData1, w.FStripBitmaps[0]}}) {
        const int h = strip.height(), r = h / 2;
        for (const auto& m : markers) {
            const int cx = StripX(chart, m.position);
            const std::string where = chart->objectName().toStdString() + " at " + std::to_string(m.position);
            EXPECT_EQ(strip.pixelColor(cx, h / 2), m.colour) << where;
            bool outlined = false;
            for (int x = cx - r - 1; x <= cx - r + 1; ++x)
                outlined = outlined || strip.pixelColor(x, h / 2) == yellow;
            EXPECT_EQ(outlined, m.analysis) << where;
        }
        // The marker before the run has a line (clipped away) but no circle and no number.
        for (int x = 0; x < chart->x() + chart->LeftRim(); ++x)
            for (int y = 0; y < h; ++y)
                ASSERT_EQ(strip.pixelColor(x, y), background) << chart->objectName().toStdString() << " " << x;
    }

    // Every detail chart draws the lines, down to the bottom of its plot area.
    for (TRChart* chart : w.FDetailCharts) {
        const QImage picture = chart->grab().toImage();
        const int y = chart->PlotRect().bottom() - 2;
        for (const auto& m : markers) {
            const int x = chart->R2M(1, m.position, chart->Scale1Y()->RangeLow()).x();
            EXPECT_EQ(picture.pixelColor(x, y), m.colour) << chart->objectName().toStdString() << " at " << m.position;
        }
    }
}

TEST_F(Charts, NoMarkersLeaveTheSectionBoxLabelsEmpty)
{
    SplashDlg->hide();
    Load(WriteRun("plain.zvr", RunBytes::Zvr(RunBytes::Ramp(300), {})));
    ShowDlg->MarkerLeftL->setText("1");
    ShowDlg->MarkerRightL->setText("2");
    ShowDlg->grab();
    EXPECT_EQ(ShowDlg->MarkerLeftL->text(), "");
    EXPECT_EQ(ShowDlg->MarkerRightL->text(), "");

    Load(WriteRun("one.zvr", RunBytes::Zvr(RunBytes::Ramp(300), {{30, "Only", 0}})));
    ShowDlg->MarkerLeftL->setText("1");
    ShowDlg->MarkerRightL->setText("2");
    ShowDlg->grab();
    EXPECT_EQ(ShowDlg->MarkerLeftL->text(), "1");
    EXPECT_EQ(ShowDlg->MarkerRightL->text(), "");
}

TEST_F(Charts, ARunWithoutSamplesButWithMarkersDrawsAndReadsNothing)
{
    Load(WriteRun("empty.zvr", RunBytes::Zvr({}, {{5, "A", 0}, {10, "B", 1}})));
    TShowDlg& w = *ShowDlg;
    EXPECT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 1);
    EXPECT_EQ(GlobalDlg->SortedMarkers->Count(), 2);
    EXPECT_EQ(w.FRightMarker, 2);
    w.grab();
    for (int row : {RowMin, RowMax, RowMean})
        EXPECT_EQ(w.FReadoutText[std::size_t(row)][Channels::Voltage], "n/a") << row;
    EXPECT_EQ(w.FReadoutText[RowTotal][Channels::Time], "n/a");
    EXPECT_FALSE(w.SaveB->isEnabled());
}

TEST_F(Charts, TheWaitWindowIsGoneBeforeACorruptFileIsReported)
{
    Load(WriteRun("good.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {})));
    const QString bad = WriteRun("bad.zvr", QByteArray(300, 'x'));
    const Msg::Answerer previous = Msg::CurrentAnswerer();
    std::vector<bool> waitShown;
    Msg::SetAnswerer([&](const Msg::Request&) {
        waitShown.push_back(WaitDlg->isVisible());
        return int(Msg::Ok);
    });
    Load(bad);
    Msg::SetAnswerer(previous);
    ASSERT_EQ(waitShown.size(), 1u);
    EXPECT_FALSE(waitShown[0]);
    EXPECT_FALSE(WaitDlg->isVisible());
}

} // namespace
