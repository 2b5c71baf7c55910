// The main window's key dispatch and the graph choice with its button captions and hints,
// against the key and graph tables.
#include "viewer/core/Keys.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

using Keys::TAction;

TEST(ZoomKeys, DispatchTable)
{
    struct Case {
        const char* name;
        int key;
        bool shift, ctrl, zoomOn, temperature;
        TAction action;
        bool consumed;
    } cases[] = {
        {"Shift+Ctrl+T", Qt::Key_T, true, true, false, false, TAction::ToggleTemperature, true},
        {"Shift+Ctrl+T while shown", Qt::Key_T, true, true, true, true, TAction::ToggleTemperature, true},
        {"Shift+Ctrl+B", Qt::Key_B, true, true, false, false, TAction::DeviceDetection, true},
        {"Ctrl+B alone is nothing", Qt::Key_B, false, true, true, false, TAction::None, false},
        {"Left in zoom mode", Qt::Key_Left, false, false, true, false, TAction::ScrollLeft, false},
        {"Left without zoom", Qt::Key_Left, false, false, false, false, TAction::None, false},
        {"Right in zoom mode", Qt::Key_Right, false, false, true, false, TAction::ScrollRight, false},
        {"Right without zoom", Qt::Key_Right, false, false, false, false, TAction::None, false},
        {"Up always", Qt::Key_Up, false, false, false, false, TAction::ZoomIn, false},
        {"Down always", Qt::Key_Down, true, true, false, false, TAction::ZoomOut, false},
        {"Home in zoom mode", Qt::Key_Home, false, false, true, false, TAction::Home, false},
        {"Home without zoom", Qt::Key_Home, false, false, false, false, TAction::None, false},
        {"End in zoom mode", Qt::Key_End, false, false, true, false, TAction::End, false},
        {"End without zoom", Qt::Key_End, false, false, false, false, TAction::None, false},
        {"W", Qt::Key_W, false, false, false, false, TAction::ShowPower, true},
        {"Shift+W", Qt::Key_W, true, false, false, false, TAction::ShowPower, true},
        {"D", Qt::Key_D, false, false, false, false, TAction::ShowImpedance, true},
        {"Ctrl+D is still D", Qt::Key_D, false, true, false, false, TAction::ShowImpedance, true},
        {"T while hidden passes through", Qt::Key_T, false, false, false, false, TAction::None, false},
        {"T while available", Qt::Key_T, false, false, false, true, TAction::ShowTemperature, true},
        {"Z", Qt::Key_Z, false, false, false, false, TAction::ToggleZoom, true},
        {"Z in zoom mode", Qt::Key_Z, true, false, true, false, TAction::ToggleZoom, true},
        {"other letters pass", Qt::Key_L, false, false, true, true, TAction::None, false},
        {"Escape passes", Qt::Key_Escape, false, false, true, true, TAction::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Keys::TResult r = Keys::Dispatch(c.key, c.shift, c.ctrl, {c.zoomOn, c.temperature});
        EXPECT_EQ(r.Action, c.action);
        EXPECT_EQ(r.Consumed, c.consumed);
    }
}

TEST(ZoomGraphs, CaptionAndHintNameTheNextGraph)
{
    struct Case {
        const char* name;
        Graphs::TGraph shown;
        bool temperature;
        const char *caption, *hint;
        Graphs::TGraph next;
    } cases[] = {
        {"power", Graphs::Power, false, "Impe&d.", "Show impedance graph", Graphs::Impedance},
        {"power, temperature available", Graphs::Power, true, "Impe&d.", "Show impedance graph", Graphs::Impedance},
        {"impedance, temperature available", Graphs::Impedance, true, "&Temp.", "Show temperature graph", Graphs::Temperature},
        {"impedance alone", Graphs::Impedance, false, "Po&wer", "Show power graph", Graphs::Power},
        {"temperature", Graphs::Temperature, true, "Po&wer", "Show power graph", Graphs::Power},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Graphs::Caption(c.shown, c.temperature), c.caption);
        EXPECT_EQ(Graphs::Hint(c.shown, c.temperature), c.hint);
        EXPECT_EQ(Graphs::Next(c.shown, c.temperature), c.next);
    }
    EXPECT_EQ(Graphs::Look(Graphs::Power).Layer, 2);
    EXPECT_EQ(Graphs::Look(Graphs::Impedance).Layer, 3);
    EXPECT_EQ(Graphs::Look(Graphs::Impedance).GridDy, 5.0);
    EXPECT_EQ(Graphs::Look(Graphs::Temperature).Layer, 1);
}

TEST(ZoomGraphs, ShiftCtrlTShowsOrHidesTheTemperatureGraph)
{
    Graphs::TToggle t = Graphs::ToggleTemperature(false, Graphs::Impedance);
    EXPECT_TRUE(t.Available);
    EXPECT_TRUE(t.Show);
    EXPECT_EQ(t.Graph, Graphs::Temperature);
    t = Graphs::ToggleTemperature(true, Graphs::Temperature);
    EXPECT_FALSE(t.Available);
    EXPECT_TRUE(t.Show);
    EXPECT_EQ(t.Graph, Graphs::Power);
    // From impedance nothing is switched: the button keeps its stale "&Temp." caption, and its
    // next step then goes to power.
    t = Graphs::ToggleTemperature(true, Graphs::Impedance);
    EXPECT_FALSE(t.Available);
    EXPECT_FALSE(t.Show);
    EXPECT_EQ(Graphs::Caption(Graphs::Impedance, true), "&Temp.");
    EXPECT_EQ(Graphs::Next(Graphs::Impedance, t.Available), Graphs::Power);
}

} // namespace
