// The lap table and the Analyze button of the main window against race runs built from bytes:
// rows after a load, markers that come back from a saved file, the question, the kept analysis
// markers of every non-zero kind, the wheel, the colours of the best and worst cells, and a
// picture of the table for reviewers (tests/kalvo-laps.png).
#include "chart/RChart.h"
#include "framework/Formats.h"
#include "runs/Global.h"
#include "runs/KalvoOptions.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

constexpr int LapSamples = 800, StraightSamples = 200, Lead = 150;

// `laps` equal laps: a full-throttle straight, then brake, roll, part throttle and short bursts,
// with idle samples at the end; current follows the throttle.
std::vector<RunBytes::Sample> Race(int laps)
{
    std::vector<RunBytes::Sample> s;
    auto push = [&](int throttle) {
        s.push_back({int16_t(300), int16_t(720), int16_t(throttle > 0 ? throttle * 3 : 0), int16_t(throttle)});
    };
    for (int i = 0; i < Lead; ++i)
        push(0);
    for (int lap = 0; lap < laps; ++lap) {
        for (int i = 0; i < StraightSamples; ++i)
            push(95 + i % 5);
        for (int i = 0; i < LapSamples - StraightSamples; ++i) {
            const int phase = (i / 40) % 4;
            push(phase == 0 ? -40 : phase == 1 ? 0 : phase == 2 ? 30 + i % 20 : 90);
        }
    }
    for (int i = 0; i < 300; ++i)
        push(2);
    return s;
}

// The first sample after straight k (0-based).
int StraightEnd(int k)
{
    return Lead + k * LapSamples + StraightSamples + 1;
}

std::vector<std::pair<int, int>> PositionsAndKinds()
{
    std::vector<std::pair<int, int>> out;
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    for (int i = 0; i < sorted.Count(); ++i)
        out.emplace_back(sorted[i]->Position, int(sorted[i]->Kind));
    return out;
}

class Laps : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    QString RaceFile(int laps, const std::vector<RunBytes::Marker>& markers, const QString& name = "race.zvr")
    {
        return WriteRun(name, RunBytes::Zvr(Race(laps), markers));
    }
};

TEST_F(Laps, RowsOfARunWithSavedMarkersAfterALoad)
{
    Load(RaceFile(6, {{1, "Start", 0}, {123, "A", 0}, {1000, "B", 1}}));
    TShowDlg& w = *ShowDlg;
    ASSERT_EQ(w.FLapCount, 2);
    EXPECT_EQ(w.FLapTexts[0]->at(0), "2.0"); // 122 samples
    EXPECT_EQ(w.FLapTexts[0]->at(1), "14.4"); // 877 samples
    EXPECT_EQ(w.FLapMinText[0], "2.0");
    EXPECT_EQ(w.FLapMaxText[0], "14.4");
    // Drawing order: Time, Cap, Roll, Throttle, Full, Brake.
    EXPECT_EQ(w.FLapColumns[5], w.FLapTexts[2]);
    EXPECT_TRUE(w.TotalTimeL->isVisible());
    EXPECT_EQ(w.TotalTimeL->text(), "00:16"); // 999 samples
    // The capacity as the data module computes it with its own mean.
    EXPECT_EQ(w.FLapTexts[1]->at(0), FormatFloat(",0", double(GlobalDlg->Capacity(1, 122, true, 0.0))));
    EXPECT_EQ(w.FLapTexts[1]->at(1), FormatFloat(",0", double(GlobalDlg->Capacity(123, 999, true, 0.0))));
    EXPECT_EQ(w.TotalCapL->text(), FormatFloat(",0", double(GlobalDlg->Capacity(1, 999, true, 0.0))));
    EXPECT_EQ(w.PaintBox->height(), 2 * w.FLapRowHeight);
    EXPECT_FALSE(w.PaintBox->grab().isNull());
}

TEST_F(Laps, MarkersSetBySavedAndLoadedComeBackAsTheyWere)
{
    const QString path = RaceFile(4, {});
    Load(path);
    TShowDlg& w = *ShowDlg;
    for (auto [sample, kind] : {std::pair{900, 1}, {300, 0}, {2500, 0}}) {
        w.FCursorSample = sample;
        if (kind == 1)
            w.Setanalysemarker1Click(w.Setanalysemarker1);
        else
            w.SetzeMarker1Click(w.SetzeMarker1);
    }
    const auto before = PositionsAndKinds();
    const QStringList times = *w.FLapTexts[0];
    w.SaveRun();
    ASSERT_FALSE(w.FModified);
    Load(path);
    EXPECT_EQ(PositionsAndKinds(), before);
    EXPECT_EQ(GlobalDlg->MarkerIndex("M 1"), 1); // the analysis marker at 900, named first
    EXPECT_EQ(*w.FLapTexts[0], times);
}

TEST_F(Laps, AnalyzeMarksTheEndOfEveryStraight)
{
    Load(RaceFile(8, {}));
    TShowDlg& w = *ShowDlg;
    QTest::mouseClick(w.AnalyzeB, Qt::LeftButton);
    EXPECT_TRUE(answers->Requests().empty()); // no marker, no question
    const auto found = PositionsAndKinds();
    ASSERT_EQ(found.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(found[std::size_t(k)], std::pair(StraightEnd(k), 0)) << k;
    EXPECT_EQ(w.FLapCount, 7);
    EXPECT_EQ(w.FLapTexts[0]->at(0), "13.1"); // 800 samples
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 8);
    EXPECT_TRUE(w.FModified);
    EXPECT_TRUE(w.LoescheMarker->isEnabled());
    EXPECT_EQ(w.FCursorSample, StraightEnd(7));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Again: the question, then the same markers.
    answers->Queue(Msg::Yes);
    QTest::mouseClick(w.AnalyzeB, Qt::LeftButton);
    EXPECT_EQ(PositionsAndKinds(), found);
    EXPECT_EQ(w.FLapCount, 7);
    ASSERT_EQ(answers->Requests().size(), 1u);
    const Msg::Request& q = answers->Requests().back();
    EXPECT_EQ(q.text, "Lap analysis will replace all but analysis markers!\n\nContinue?");
    EXPECT_EQ(q.caption, "Question");
    EXPECT_EQ(q.buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(q.icon, Msg::Icon::Question);
}

TEST_F(Laps, AnalyzeAsksAndKeepsTheAnalysisMarkers)
{
    // A normal marker, and an analysis marker just after the fourth straight's end.
    const int kept = StraightEnd(3) + 50;
    Load(RaceFile(8, {{5000, "Old", 0}, {kept, "Pit", 1}}));
    TShowDlg& w = *ShowDlg;
    answers->Queue(Msg::No);
    w.AnalyzeBClick();
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(PositionsAndKinds(), (std::vector<std::pair<int, int>>{{kept, 1}, {5000, 0}}));
    EXPECT_FALSE(w.FModified);

    answers->Queue(Msg::Yes);
    w.AnalyzeBClick();
    const auto found = PositionsAndKinds();
    EXPECT_EQ(std::count(found.begin(), found.end(), std::pair(kept, 1)), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), std::pair(5000, 0)), 0);
    // The straight end just before the kept marker is too close to it; the ones after keep a
    // lap's distance from it.
    for (auto [position, kind] : found) {
        if (kind == 1)
            continue;
        EXPECT_FALSE(position > kept - LapSamples && position < kept + LapSamples) << position;
    }
    EXPECT_EQ(found.front(), std::pair(StraightEnd(0), 0));
    const auto again = (answers->Queue(Msg::Yes), w.AnalyzeBClick(), PositionsAndKinds());
    EXPECT_EQ(again, found);
}

TEST_F(Laps, AnalyzeOnATinyOrFlatRunPlacesNothing)
{
    TShowDlg& w = *ShowDlg;
    Load(WriteRun("one.zvr", RunBytes::Zvr({{20, 700, 10, 90}}, {{1, "A", 0}})));
    w.AnalyzeBClick();
    EXPECT_TRUE(answers->Requests().empty());
    EXPECT_EQ(GlobalDlg->SortedMarkers->Count(), 1);

    // Only markers of kind 1 still ask; a flat run finds no lap but keeps them.
    Load(WriteRun("flat.zvr", RunBytes::Zvr(std::vector<RunBytes::Sample>(3000, {20, 700, 10, 50}), {{700, "P", 1}})));
    answers->Queue(Msg::Yes);
    w.AnalyzeBClick();
    EXPECT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(PositionsAndKinds(), (std::vector<std::pair<int, int>>{{700, 1}}));
    EXPECT_EQ(w.FLapCount, 1);
}

TEST_F(Laps, TheWheelScrollsTheTableByItsLineAndStopsAtTheEnds)
{
    std::vector<RunBytes::Marker> many;
    for (int i = 0; i < 80; ++i)
        many.push_back({1 + i * 60, "", 0});
    Load(RaceFile(6, many));
    TShowDlg& w = *ShowDlg;
    ASSERT_EQ(w.FLapCount, 79);
    QApplication::processEvents();
    QScrollBar* bar = w.ScrollBox->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int step = bar->singleStep();
    EXPECT_EQ(step, w.FLapRowHeight);
    auto turn = [&](int delta) {
        QWidget* viewport = w.ScrollBox->viewport();
        const QPointF at(10, 10);
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    turn(120);
    EXPECT_EQ(bar->value(), 0);
    turn(-120);
    EXPECT_EQ(bar->value(), step);
    turn(-120);
    EXPECT_EQ(bar->value(), 2 * step);
    turn(120);
    EXPECT_EQ(bar->value(), step);
    bar->setValue(bar->maximum());
    turn(-120);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Over the window outside any control that scrolls.
    QWheelEvent e(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(bar->value(), bar->maximum() - step);
}

// Three laps built so that every column has its best and worst lap in other rows:
//   lap  samples  current  brake  roll  throttle  full     Time   Cap
//   1    500      100      20 %   10 %  70 %      10 %      8.2   middle
//   2    800       50      10 %   30 %  60 %      50 %     13.1   least (799 x 50)
//   3    650      100      30 %   20 %  50 %      30 %     10.6   most  (649 x 100)
QByteArray ThreeDifferentLaps()
{
    std::vector<RunBytes::Sample> s;
    auto push = [&](int count, int throttle, int current) {
        for (int i = 0; i < count; ++i)
            s.push_back({int16_t(300), int16_t(720), int16_t(current), int16_t(throttle)});
    };
    push(100, 0, 0);
    // brake -40, roll 0, part throttle 50, full throttle 100
    push(100, -40, 100), push(50, 0, 100), push(300, 50, 100), push(50, 100, 100);
    push(80, -40, 50), push(240, 0, 50), push(80, 50, 50), push(400, 100, 50);
    push(195, -40, 100), push(130, 0, 100), push(130, 50, 100), push(195, 100, 100);
    push(200, 2, 0);
    return RunBytes::Zvr(s, {{101, "A", 0}, {601, "B", 0}, {1401, "C", 0}, {2051, "D", 0}});
}

TEST_F(Laps, TheBestLapsCellIsGreenAndTheWorstsRedWhereTheyBelong)
{
    Load(WriteRun("three.zvr", ThreeDifferentLaps()));
    TShowDlg& w = *ShowDlg;
    ASSERT_EQ(w.FLapCount, 3);
    EXPECT_EQ(*w.FLapTexts[0], (QStringList{"8.2", "13.1", "10.6"}));
    const QImage table = w.PaintBox->grab().toImage();
    const int h = w.FLapRowHeight, N = w.FLapNumberWidth, W = w.FLapColumnWidth;
    ASSERT_GT(h, 0);
    ASSERT_GE(table.height(), 3 * h);

    enum Ink { Black, Green, Red, None };
    // Text edges blend into the row colour: a pixel counts for the ink it leans to.
    auto inkOf = [](QColor c) {
        if (c.green() - std::max(c.red(), c.blue()) > 50)
            return Green;
        if (c.red() - std::max(c.green(), c.blue()) > 80)
            return Red;
        if (std::max({c.red(), c.green(), c.blue()}) < 90)
            return Black;
        return None;
    };
    // Screen slots: lap number, Time, Cap, Brake, Roll, Throttle, Full.
    const Ink expected[3][7] = {
        {Black, Green, Black, Black, Green, Red, Green},
        {Black, Red, Green, Green, Red, Black, Red},
        {Black, Black, Red, Red, Black, Green, Black},
    };
    for (int row = 0; row < 3; ++row)
        for (int slot = 0; slot < 7; ++slot) {
            SCOPED_TRACE(QStringLiteral("row %1, slot %2").arg(row).arg(slot).toStdString());
            // Inside the cell's grid lines (x = N - 2 + k W) and the row's band.
            const int left = slot == 0 ? 0 : N + (slot - 1) * W - 1, right = slot == 0 ? N - 3 : N + slot * W - 3;
            int count[4] = {0, 0, 0, 0};
            for (int y = row * h + 1; y < (row + 1) * h; ++y)
                for (int x = left; x <= right; ++x)
                    ++count[inkOf(table.pixelColor(x, y))];
            const Ink want = expected[row][slot];
            EXPECT_GE(count[want], 5);
            for (int ink = 0; ink < 3; ++ink)
                EXPECT_TRUE(ink == want || count[ink] == 0) << "ink " << ink << ": " << count[ink] << " pixels";
        }
    w.FullData->grab();
    w.ZoomData1->grab();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QStringLiteral("kalvo-laps.png")));
}

TEST_F(Laps, AnalyzeKeepsMarkersOfEveryNonZeroKindAsFixedPoints)
{
    // Kinds 1, 2 and 255 each 50 samples after a straight's end; kind 0 goes.
    const int one = StraightEnd(1) + 50, two = StraightEnd(3) + 50, top = StraightEnd(5) + 50;
    Load(RaceFile(8, {{5000, "Old", 0}, {one, "P1", 1}, {two, "P2", 2}, {top, "P255", 255}}));
    TShowDlg& w = *ShowDlg;
    answers->Queue(Msg::Yes);
    QTest::mouseClick(w.AnalyzeB, Qt::LeftButton);
    ASSERT_EQ(answers->Requests().size(), 1u);
    // The laps are 800 samples, and so is the shortest lap the run teaches. The straight end
    // just before each kept marker is too close to it, and so is the next one after it; the
    // first straight end and the last one, 1550 after the last kept marker, are marked.
    const std::vector<std::pair<int, int>> expected = {
        {StraightEnd(0), 0}, {one, 1}, {two, 2}, {top, 255}, {StraightEnd(7), 0}};
    std::vector<std::pair<int, int>> found;
    for (auto [position, kind] : PositionsAndKinds())
        found.emplace_back(position, int(uint8_t(kind)));
    EXPECT_EQ(found, expected);
    EXPECT_EQ(w.FLapCount, 4);
    const auto first = PositionsAndKinds();
    answers->Queue(Msg::Yes);
    w.AnalyzeBClick();
    EXPECT_EQ(PositionsAndKinds(), first);
}

} // namespace
