#pragma once
// The main window's keys as a pure dispatch and the graph choice of the first detail chart as a
// small state machine with its button caption and hint; the tool bar's caption letters come
// from framework/Mnemonic.h.
#include <QString>
#include <QStringList>

namespace Keys {

enum class TAction {
    None,
    ToggleTemperature, // Shift+Ctrl+T
    DeviceDetection,   // Shift+Ctrl+B
    ScrollLeft,
    ScrollRight,
    ZoomIn,  // Up: by 2 around the detail charts' centre
    ZoomOut, // Down
    Home,
    End,
    ShowPower,       // W
    ShowImpedance,   // D
    ShowTemperature, // T
    ToggleZoom,      // Z
};

struct TState {
    bool ZoomOn = false;               // the zoom button is down
    bool TemperatureAvailable = false; // the temperature item is shown
};

struct TResult {
    TAction Action = TAction::None;
    bool Consumed = false; // no control sees the key
};

// key: a Qt key code (letters arrive as their capital). Only Shift+Ctrl combinations look at
// the modifiers; every other key is taken whatever else is held.
TResult Dispatch(int key, bool shift, bool ctrl, const TState& state);

} // namespace Keys

namespace Graphs {

// The graphs of the first detail chart, in the order of its menu.
enum TGraph { Power = 0, Impedance, Temperature };

struct TLook {
    int Layer;     // layer of the first detail chart, also its visible y scale
    double GridDy; // horizontal grid spacing in y units
};
TLook Look(TGraph graph);

// Caption and hint of the graph button while `shown` is on show: they name the next graph.
QString Caption(TGraph shown, bool temperatureAvailable);
QString Hint(TGraph shown, bool temperatureAvailable);

// The graph the button steps to from the checked one.
TGraph Next(TGraph checked, bool temperatureAvailable);

// Shift+Ctrl+T: the new availability and whether a graph is shown (and which).
struct TToggle {
    bool Available = false;
    bool Show = false;
    TGraph Graph = Power;
};
TToggle ToggleTemperature(bool available, TGraph checked);

} // namespace Graphs
