// Markers in the main window against runs built from bytes: the context menu at a mouse
// position, the "Delete marker" panel, the section boxes, their popups and their painting.
#include "chart/RChart.h"
#include "runs/Global.h"
#include "viewer/MarkerMenu.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"
#include "viewer/core/Section.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

struct Entry {
    int position;
    QString name;
    int kind;
    bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << e.position << ", \"" << e.name.toStdString() << "\", " << e.kind << "}";
}

std::vector<Entry> Sorted()
{
    std::vector<Entry> out;
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    for (int i = 0; i < sorted.Count(); ++i)
        out.push_back({sorted[i]->Position, sorted[i]->Name, int(sorted[i]->Kind)});
    return out;
}

class Markers : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    void LoadRun(const std::vector<RunBytes::Marker>& markers, int samples = 2000)
    {
        Load(WriteRun("markers.zvr", RunBytes::Zvr(RunBytes::Ramp(samples), markers)));
    }
    // Right click on the first detail chart over a sample: the context menu opens there.
    void RightClickAt(int sample)
    {
        TRChart* chart = ShowDlg->ZoomData1;
        const QPoint at(chart->R2M(1, sample, chart->Scale1Y()->RangeLow()).x(), chart->PlotRect().center().y());
        QTest::mouseClick(chart, Qt::RightButton, {}, at);
        QApplication::processEvents();
    }
    static void Choose(QMenu* menu, QAction* action)
    {
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QApplication::processEvents();
    }
    // Opens "Delete marker" from the open context menu and hands back its panel.
    TMarkerMenuGrid* OpenDeleteMenu()
    {
        QMenu* menu = ShowDlg->ContextPU;
        EXPECT_TRUE(menu->isVisible());
        const QPoint at = menu->actionGeometry(ShowDlg->LoescheMarker->menuAction()).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([] { return ShowDlg->LoescheMarker->isVisible(); }, 2000));
        return ShowDlg->LoescheMarkerGrid();
    }
    static void ClickEntry(TMarkerMenuGrid* grid, int index)
    {
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->EntryRect(index).center());
        QApplication::processEvents();
    }
};

TEST_F(Markers, SetAndDeleteThroughTheContextMenuAtTheMouse)
{
    LoadRun({});
    TShowDlg& w = *ShowDlg;
    EXPECT_FALSE(w.LoescheMarker->isEnabled());

    RightClickAt(500);
    const int first = w.FCursorSample;
    EXPECT_NEAR(first, 500, 3);
    Choose(w.ContextPU, w.SetzeMarker1);
    EXPECT_FALSE(w.ContextPU->isVisible());
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{first, "M 1", 0}}));
    EXPECT_TRUE(w.FModified);
    EXPECT_EQ(w.FLapCount, 1);
    EXPECT_TRUE(w.LoescheMarker->isEnabled());

    RightClickAt(1500);
    const int second = w.FCursorSample;
    Choose(w.ContextPU, w.Setanalysemarker1);
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{first, "M 1", 0}, {second, "M 2", 1}}));
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 2);
    EXPECT_EQ(w.FLapCount, 1);
    // The section is now first..second.
    EXPECT_EQ(w.FReadoutText[RowTotal][Channels::Time], Section::DurationText(second - first));

    RightClickAt(1000);
    TMarkerMenuGrid* grid = OpenDeleteMenu();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->EntryCount(), 3);
    EXPECT_EQ(grid->Caption(0), "1");
    EXPECT_EQ(grid->Caption(2), "All");
    ClickEntry(grid, 0);
    EXPECT_FALSE(w.ContextPU->isVisible());
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{second, "M 2", 1}}));
    EXPECT_EQ(GlobalDlg->Markers->Count(), 1);

    // "All" from the menu takes the analysis markers too, and the submenu goes dark.
    RightClickAt(1000);
    grid = OpenDeleteMenu();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->EntryCount(), 2);
    ClickEntry(grid, 1);
    EXPECT_TRUE(Sorted().empty());
    EXPECT_FALSE(w.LoescheMarker->isEnabled());
    EXPECT_EQ(w.FLapCount, 0);
    EXPECT_FALSE(w.TotalTimeL->isVisible());
}

TEST_F(Markers, TheDeletePanelTakesTheMenusKeys)
{
    LoadRun({{100, "A", 0}, {500, "B", 0}, {900, "C", 0}});
    TShowDlg& w = *ShowDlg;
    RightClickAt(1200);
    ASSERT_NE(OpenDeleteMenu(), nullptr);
    // Down twice reaches "2"; Right goes on to "All" in its own column, Left from there to the
    // last numbered entry, "3".
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return})
        QTest::keyClick(w.LoescheMarker, key);
    QApplication::processEvents();
    EXPECT_FALSE(w.LoescheMarker->isVisible());
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{100, "A", 0}, {500, "B", 0}}));
}

TEST_F(Markers, ARequestOutsideTheRunSetsNothing)
{
    LoadRun({});
    TShowDlg& w = *ShowDlg;
    for (int sample : {-1, 0, 2001}) {
        SCOPED_TRACE(sample);
        w.FCursorSample = sample;
        w.SetzeMarker1Click(w.SetzeMarker1);
        EXPECT_TRUE(Sorted().empty());
        EXPECT_FALSE(w.FModified);
    }
    w.FCursorSample = 2000;
    w.SetzeMarker1Click(w.SetzeMarker1);
    EXPECT_EQ(Sorted().size(), 1u);
}

TEST_F(Markers, AddingAMarkerTakesItsPositionNotTheCursor)
{
    LoadRun({{800, "A", 0}, {1200, "B", 0}});
    TShowDlg& w = *ShowDlg;
    w.FCursorSample = 1500;
    EXPECT_TRUE(w.AddMarker(300, 2, false));
    EXPECT_EQ(w.FCursorSample, 1500);
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{300, "M 3", 2}, {800, "A", 0}, {1200, "B", 0}}));
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 3);
    EXPECT_EQ(w.FLapCount, 1); // left to the caller
    EXPECT_TRUE(w.AddMarker(1000, 0));
    EXPECT_EQ(w.FLapCount, 3);
    for (int outside : {0, 2001}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(w.AddMarker(outside, 0));
        EXPECT_EQ(Sorted().size(), 4u);
    }
}

TEST_F(Markers, SectionNumbersFollowAddsAndDeletes)
{
    TShowDlg& w = *ShowDlg;
    // Before the first of two: the section spans all three.
    LoadRun({{800, "A", 0}, {1200, "B", 0}});
    w.FCursorSample = 300;
    w.SetzeMarker1Click(w.SetzeMarker1);
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 3);
    int first = 0, last = 0;
    w.GetSectionRange(first, last);
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 1200);

    // Deleting a marker before the left one keeps its number: the section starts one later.
    LoadRun({{100, "A", 0}, {400, "B", 0}, {700, "C", 0}, {900, "D", 0}});
    w.FLeftMarker = 2;
    w.FRightMarker = 4;
    w.LoescheMarkerClick(0);
    EXPECT_EQ(w.FLeftMarker, 2);
    EXPECT_EQ(w.FRightMarker, 3);
    w.GetSectionRange(first, last);
    EXPECT_EQ(first, 700);
    EXPECT_EQ(last, 900);
}

TEST_F(Markers, DeletingTheLastMarkerLeavesTheSubmenuEmptyAndDark)
{
    LoadRun({{640, "Only", 1}});
    TShowDlg& w = *ShowDlg;
    ASSERT_TRUE(w.LoescheMarker->isEnabled());
    w.LoescheMarkerClick(0);
    EXPECT_TRUE(Sorted().empty());
    EXPECT_FALSE(w.LoescheMarker->isEnabled());
    EXPECT_TRUE(w.LoescheMarker->actions().isEmpty());
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 1);
    EXPECT_TRUE(w.FModified);
    int first = 0, last = 0;
    w.GetSectionRange(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2000);
}

TEST_F(Markers, DeletingAnEntryTakesThatMarkerNotANamesake)
{
    // Added in file order: "Lap" at 900 first, then "lap" at 200, then two without a name.
    LoadRun({{900, "Lap", 0}, {200, "lap", 0}, {600, "", 1}, {400, "", 0}});
    TShowDlg& w = *ShowDlg;
    w.LoescheMarkerClick(3); // the marker at 900
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{200, "lap", 0}, {400, "", 0}, {600, "", 1}}));
    w.LoescheMarkerClick(2); // the nameless analysis marker at 600
    EXPECT_EQ(Sorted(), (std::vector<Entry>{{200, "lap", 0}, {400, "", 0}}));
    EXPECT_EQ(GlobalDlg->Markers->Count(), 2);
    EXPECT_EQ(GlobalDlg->Markers->Items(0)->Position, 200);
}

int CountNear(const QImage& image, QColor colour, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
                tolerance)
                ++n;
        }
    return n;
}

TEST_F(Markers, MarkersOfEveryNonZeroKindFromAFileAreAnalysisMarkers)
{
    LoadRun({{300, "N1", 0}, {600, "K1", 1}, {900, "K2", 2}, {1200, "K255", 255}, {1500, "N2", 0}});
    TShowDlg& w = *ShowDlg;
    auto kinds = [] {
        std::vector<std::pair<int, int>> out;
        for (const Entry& e : Sorted())
            out.emplace_back(e.position, int(uint8_t(e.kind)));
        return out;
    };
    ASSERT_EQ(kinds(), (std::vector<std::pair<int, int>>{{300, 0}, {600, 1}, {900, 2}, {1200, 255}, {1500, 0}}));

    // "All" as the lap detection uses it keeps them; the kept entries are numbered from 1.
    w.DeleteMarker(GlobalDlg->SortedMarkers->Count(), false);
    EXPECT_EQ(kinds(), (std::vector<std::pair<int, int>>{{600, 1}, {900, 2}, {1200, 255}}));
    EXPECT_EQ(GlobalDlg->Markers->Count(), 3);
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 3);
    EXPECT_EQ(w.FLapCount, 2);
    emit w.LoescheMarker->aboutToShow();
    ASSERT_NE(w.LoescheMarkerGrid(), nullptr);
    EXPECT_EQ(w.LoescheMarkerGrid()->EntryCount(), 4);

    // Each wears the analysis ring, in its section box and in the overview strip.
    const QColor yellow(255, 255, 0);
    for (int right : {2, 3}) {
        SCOPED_TRACE(right);
        w.FRightMarker = right;
        EXPECT_GT(CountNear(w.MarkerRightPB->grab().toImage(), yellow), 10);
    }
    w.FullData->grab();
    const QImage strip = w.FStripBitmaps[1];
    const int h = strip.height();
    for (int position : {900, 1200}) {
        SCOPED_TRACE(position);
        const int cx = w.FullData->x() + w.FullData->R2M(1, position, w.FullData->Scale1Y()->RangeLow()).x();
        EXPECT_GT(CountNear(strip.copy(cx - h, 0, 2 * h, h), yellow), 5);
    }

    // "All" from the menu takes every kind.
    RightClickAt(1000);
    TMarkerMenuGrid* grid = OpenDeleteMenu();
    ASSERT_NE(grid, nullptr);
    ClickEntry(grid, grid->EntryCount() - 1);
    EXPECT_TRUE(Sorted().empty());
}

TEST_F(Markers, TheDeleteMenuBreaksColumnsEveryTwentyFiveEntries)
{
    std::vector<RunBytes::Marker> many;
    for (int i = 1; i <= 26; ++i)
        many.push_back({i * 70, "M " + QByteArray::number(i), 0});
    LoadRun(many);
    emit ShowDlg->LoescheMarker->aboutToShow();
    TMarkerMenuGrid* grid = ShowDlg->LoescheMarkerGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->EntryCount(), 27);
    const QRect one = grid->EntryRect(0), last = grid->EntryRect(24), next = grid->EntryRect(25), all = grid->EntryRect(26);
    EXPECT_EQ(last.left(), one.left());
    EXPECT_GT(last.top(), one.top());
    EXPECT_GT(next.left(), last.right());
    EXPECT_EQ(next.top(), one.top());
    EXPECT_GT(all.left(), next.right());
    EXPECT_EQ(all.top(), one.top());
    for (int k : {0, 24, 25, 26})
        EXPECT_EQ(grid->EntryAt(grid->EntryRect(k).center()), k) << k;
    EXPECT_EQ(grid->EntryAt(QPoint(next.center().x(), next.center().y() + next.height())), -1);
}

TEST_F(Markers, TheSectionBoxesPopUpTheMarkerNumbers)
{
    LoadRun({{100, "A", 0}, {400, "B", 0}, {700, "C", 0}, {900, "D", 0}});
    TShowDlg& w = *ShowDlg;
    QMenu* popup = w.MarkerSelectPU;

    QTest::mouseClick(w.MarkerLeftPB, Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_FALSE(popup->isVisible());

    QTest::mouseClick(w.MarkerLeftPB, Qt::RightButton, {}, QPoint(5, 30));
    ASSERT_TRUE(popup->isVisible());
    QStringList captions;
    for (QAction* a : popup->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"1", "2", "3"}));
    Choose(popup, popup->actions().at(2));
    EXPECT_EQ(w.FLeftMarker, 3);
    EXPECT_EQ(w.FRightMarker, 4);
    EXPECT_EQ(w.FReadoutText[RowMin][Channels::Time], Section::TimeText(700));

    QTest::mouseClick(w.MarkerRightPB, Qt::RightButton, {}, QPoint(5, 30));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->actions().size(), 3);
    EXPECT_EQ(popup->actions().at(0)->text(), "2");
    Choose(popup, popup->actions().at(0));
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 2);
    EXPECT_EQ(w.FLapCount, 3); // the lap table does not depend on the section

    LoadRun({{300, "A", 0}});
    QTest::mouseClick(w.MarkerLeftPB, Qt::RightButton, {}, QPoint(5, 30));
    EXPECT_TRUE(popup->actions().isEmpty());
    EXPECT_FALSE(popup->isVisible());
    int first = 0, last = 0;
    w.GetSectionRange(first, last);
    EXPECT_EQ(first, 300);
    EXPECT_EQ(last, 2000);
}

TEST_F(Markers, TheBoxesShowTheSectionMarkersAndAnAnalysisRing)
{
    TShowDlg& w = *ShowDlg;
    const QColor green(0, 128, 0), red(255, 0, 0), yellow(255, 255, 0);
    LoadRun({});
    EXPECT_EQ(CountNear(w.MarkerLeftPB->grab().toImage(), green), 0);
    EXPECT_EQ(CountNear(w.MarkerRightPB->grab().toImage(), red), 0);

    LoadRun({{500, "A", 0}});
    EXPECT_GT(CountNear(w.MarkerLeftPB->grab().toImage(), green), 20);
    EXPECT_EQ(CountNear(w.MarkerRightPB->grab().toImage(), red), 0);
    EXPECT_EQ(w.MarkerLeftL->text(), "1");

    LoadRun({{500, "A", 0}, {900, "B", 1}, {1300, "C", 0}});
    w.FRightMarker = 2;
    const QImage right = w.MarkerRightPB->grab().toImage();
    EXPECT_GT(CountNear(right, red), 10);
    EXPECT_GT(CountNear(right, yellow), 10);
    EXPECT_EQ(CountNear(w.MarkerLeftPB->grab().toImage(), yellow), 0);
    EXPECT_EQ(w.MarkerRightL->text(), "2");
}

} // namespace
