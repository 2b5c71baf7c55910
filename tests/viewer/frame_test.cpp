// The main window's frame: every component carries its member's name as its object name, and
// the captions, hints and menu texts are the system's own, and the lap table's headers share the window font.
#include "chart/RChart.h"
#include "chart/Scale.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"

#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/ViewerWindows.h"

namespace {

using Frame = ViewerWindows;

#define COMPONENT(member) {#member, w.member}

TEST_F(Frame, EveryComponentIsFoundUnderItsMembersName)
{
    TShowDlg& w = *ShowDlg;
    const struct {
        const char* name;
        const QObject* member;
    } components[] = {
        COMPONENT(CoolBar), COMPONENT(ButtonPanel1), COMPONENT(LoadB), COMPONENT(SaveB), COMPONENT(ImportB),
        COMPONENT(ZoomB), COMPONENT(SelectGraphB), COMPONENT(HistoB), COMPONENT(AnalyzeB), COMPONENT(PrintB),
        COMPONENT(OptionsB), COMPONENT(InfoB), COMPONENT(QuitB), COMPONENT(AdPB), COMPONENT(WebL),
        COMPONENT(SmallLogoI), COMPONENT(AdTimer), COMPONENT(FullData), COMPONENT(FullScale), COMPONENT(ZoomData1),
        COMPONENT(ZoomData2), COMPONENT(ZoomData3), COMPONENT(ZoomData4), COMPONENT(DetailScale),
        COMPONENT(SectionsPanel), COMPONENT(ScrollBox), COMPONENT(PaintBox), COMPONENT(LapP), COMPONENT(TimeP),
        COMPONENT(CapP), COMPONENT(BreakP), COMPONENT(RollP), COMPONENT(ThrottleP), COMPONENT(FullP),
        COMPONENT(LapL), COMPONENT(TimeL), COMPONENT(Time2L), COMPONENT(CapL), COMPONENT(Cap2L), COMPONENT(BreakL),
        COMPONENT(Break2L), COMPONENT(RollL), COMPONENT(Roll2L), COMPONENT(ThrottleL), COMPONENT(Throttle2L),
        COMPONENT(FullL), COMPONENT(Full2L), COMPONENT(GesamtP), COMPONENT(TotalTimeP), COMPONENT(TotalCapP),
        COMPONENT(TotalBreakP), COMPONENT(TotalRollP), COMPONENT(TotalThroP), COMPONENT(TotalFullP),
        COMPONENT(GesamtL), COMPONENT(DataPanelEx), COMPONENT(PaintBox2), COMPONENT(MarkerLeftPB),
        COMPONENT(MarkerLeftL), COMPONENT(MarkerRightPB), COMPONENT(MarkerRightL), COMPONENT(NameL),
        COMPONENT(Name2L), COMPONENT(FilenameL), COMPONENT(Filename2L), COMPONENT(DatumL), COMPONENT(Datum2L),
        COMPONENT(ZeitL), COMPONENT(Zeit2L), COMPONENT(DauerL), COMPONENT(Dauer2L), COMPONENT(BemerkungL),
        COMPONENT(Bemerkung2L), COMPONENT(StreckeL), COMPONENT(Strecke2L), COMPONENT(AutoL), COMPONENT(Auto2L),
        COMPONENT(FahrerL), COMPONENT(Fahrer2L), COMPONENT(MotorL), COMPONENT(Motor2L), COMPONENT(AkkuL),
        COMPONENT(Akku2L), COMPONENT(VertLine1), COMPONENT(VertLine2), COMPONENT(VertLine3), COMPONENT(VertLine4),
        COMPONENT(HorizLine1), COMPONENT(HorizLine2), COMPONENT(HorizLine3), COMPONENT(HorizLine4),
        COMPONENT(HorizLine5), COMPONENT(ContextPU), COMPONENT(Zoomaus1), COMPONENT(N2xZoom), COMPONENT(N4xZoom),
        COMPONENT(NM2xZoom), COMPONENT(NM4xZoom), COMPONENT(SetzeMarker1), COMPONENT(Setanalysemarker1),
        COMPONENT(LoescheMarker), COMPONENT(MarkerSelectPU), COMPONENT(GraphPU), COMPONENT(Power1),
        COMPONENT(Impedance1), COMPONENT(Temperature1), COMPONENT(PrintLogoI), COMPONENT(SplashTimer),
    };
    // The dialogs are the main window's children and have their own PrintB and WebL; only the
    // main window's own components count here.
    auto ownCount = [&w](const QString& name) {
        int n = 0;
        for (QObject* o : w.findChildren<QObject*>(name)) {
            QObject* p = o;
            while (p && p != &w && !qobject_cast<QDialog*>(p))
                p = p->parent();
            n += p == &w;
        }
        return n;
    };
    for (const auto& c : components) {
        ASSERT_NE(c.member, nullptr) << c.name;
        EXPECT_EQ(ownCount(QString::fromLatin1(c.name)), 1) << c.name;
        EXPECT_EQ(w.findChild<QObject*>(QString::fromLatin1(c.name)), c.member) << c.name;
    }
    EXPECT_EQ(w.FDetailCharts, (std::array<TRChart*, 4>{w.ZoomData1, w.ZoomData2, w.ZoomData3, w.ZoomData4}));
}

TEST_F(Frame, ButtonsCarryTheirCaptionsAndHints)
{
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"LoadB", "&Load", "Load data"},
        {"SaveB", "&Save", "Save data & markers"},
        {"ImportB", "&Import", "Read data from device"},
        {"ZoomB", "&Zoom", "Turn on zoom"},
        // Showing the window chose the power graph, so the button names the next one.
        {"SelectGraphB", "Impe&d.", "Show impedance graph"},
        {"HistoB", "&Histo", "Show histogram"},
        {"AnalyzeB", "&Analyze", "Auto detect laps"},
        {"PrintB", "&Print", "Print data"},
        {"OptionsB", "&Options", "Save data & markers"},
        {"InfoB", "In&fo", "Show application info"},
        {"QuitB", "&Quit", "Quit program"},
    };
    for (const auto& b : buttons) {
        auto* button = ShowDlg->findChild<QToolButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.caption) << b.name;
        EXPECT_EQ(button->toolTip(), b.hint) << b.name;
        EXPECT_EQ(button->size(), QSize(QString(b.name) == "SelectGraphB" ? 62 : 50, 44)) << b.name;
    }
    EXPECT_TRUE(ShowDlg->ZoomB->isCheckable());
    EXPECT_EQ(ShowDlg->SelectGraphB->menu(), ShowDlg->GraphPU);
}

TEST_F(Frame, LabelsAndMenusCarryTheirTexts)
{
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"LapL", "Lap"},       {"TimeL", "Time"},         {"Time2L", "[Sec]"},   {"CapL", "Cap"},
        {"Cap2L", "[mAh]"},    {"BreakL", "Brake"},       {"Break2L", "[%]"},    {"RollL", "Roll"},
        {"Roll2L", "[%]"},     {"ThrottleL", "Throttle"}, {"Throttle2L", "[%]"}, {"FullL", "Full"},
        {"Full2L", "[%]"},     {"GesamtL", "Total"},      {"NameL", "Name"},     {"FilenameL", "File"},
        {"DatumL", "Date"},    {"ZeitL", "Time"},         {"DauerL", "Duration"}, {"BemerkungL", "Comment"},
        {"StreckeL", "Track"}, {"AutoL", "Car"},          {"FahrerL", "Driver"}, {"MotorL", "Motor"},
        {"AkkuL", "Accu"},
    };
    for (const auto& l : labels) {
        auto* label = ShowDlg->findChild<QLabel*>(l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), l.text) << l.name;
    }
    for (const char* name : {"Time2L", "Cap2L", "Break2L", "Roll2L", "Throttle2L", "Full2L"})
        EXPECT_EQ(ShowDlg->findChild<QLabel*>(name)->font().pixelSize(), 9) << name;

    const struct {
        const char* name;
        const char* text;
    } items[] = {
        {"Zoomaus1", "Zoom on"},      {"N2xZoom", "+2x Zoom"},       {"N4xZoom", "+4x Zoom"},
        {"NM2xZoom", "-2x Zoom"},     {"NM4xZoom", "-4x Zoom"},      {"SetzeMarker1", "Set marker"},
        {"Setanalysemarker1", "Set analyse marker"}, {"Power1", "Po&wer"}, {"Impedance1", "Impe&dance"},
        {"Temperature1", "&Temperature"},
    };
    for (const auto& i : items) {
        auto* action = ShowDlg->findChild<QAction*>(i.name);
        ASSERT_NE(action, nullptr) << i.name;
        EXPECT_EQ(action->text(), i.text) << i.name;
    }
    EXPECT_EQ(ShowDlg->LoescheMarker->title(), "Delete marker");
    EXPECT_FALSE(ShowDlg->Temperature1->isVisible());
    EXPECT_EQ(ShowDlg->FullScale->Caption(), "& Sec");
    EXPECT_EQ(ShowDlg->DetailScale->Caption(), "& Sec");
}

TEST_F(Frame, LapTableHeadersAndTotalsAllUseTheWindowFont)
{
    // Panels with and without their right edge alike: the edge must not change their labels' font.
    for (const char* name : {"LapP", "ThrottleP", "FullP", "GesamtP", "TotalThroP", "TotalFullP"}) {
        SCOPED_TRACE(name);
        auto* panel = ShowDlg->findChild<QFrame*>(name);
        const QImage image = panel->grab().toImage();
        const int y = image.height() - 1;
        const bool edge = !QString(name).contains("Full");
        const QRgb face = panel->palette().color(QPalette::Window).rgb();
        EXPECT_EQ(image.pixel(image.width() / 2, y), face);
        EXPECT_EQ(image.pixel(image.width() - 2, y), edge ? panel->palette().color(QPalette::Light).rgb() : face);
        EXPECT_EQ(image.pixel(image.width() - 1, y), edge ? panel->palette().color(QPalette::Dark).rgb() : face);
    }
    const QFontInfo window(ShowDlg->font());
    for (const char* name : {"LapL", "TimeL", "CapL", "BreakL", "RollL", "ThrottleL", "FullL", "GesamtL", "TotalTimeL",
                             "TotalCapL", "TotalBreakL", "TotalRollL", "TotalThroL", "TotalFullL"}) {
        SCOPED_TRACE(name);
        const QFontInfo label(ShowDlg->findChild<QLabel*>(name)->font());
        EXPECT_EQ(label.pixelSize(), window.pixelSize());
        EXPECT_EQ(label.family().toStdString(), window.family().toStdString());
    }
    for (const char* name : {"Time2L", "Cap2L", "Break2L", "Roll2L", "Throttle2L", "Full2L"}) {
        SCOPED_TRACE(name);
        const QFontInfo label(ShowDlg->findChild<QLabel*>(name)->font());
        EXPECT_EQ(label.pixelSize(), 9);
        EXPECT_EQ(label.family().toStdString(), window.family().toStdString());
    }
}

} // namespace
