#include "viewer/core/Keys.h"

#include <Qt>

namespace Keys {

TResult Dispatch(int key, bool shift, bool ctrl, const TState& state)
{
    using A = TAction;
    if (shift && ctrl && key == Qt::Key_T)
        return {A::ToggleTemperature, true};
    if (shift && ctrl && key == Qt::Key_B)
        return {A::DeviceDetection, true};
    switch (key) {
    case Qt::Key_Left:
        return {state.ZoomOn ? A::ScrollLeft : A::None, false};
    case Qt::Key_Right:
        return {state.ZoomOn ? A::ScrollRight : A::None, false};
    case Qt::Key_Up:
        return {A::ZoomIn, false};
    case Qt::Key_Down:
        return {A::ZoomOut, false};
    case Qt::Key_Home:
        return {state.ZoomOn ? A::Home : A::None, false};
    case Qt::Key_End:
        return {state.ZoomOn ? A::End : A::None, false};
    case Qt::Key_W:
        return {A::ShowPower, true};
    case Qt::Key_D:
        return {A::ShowImpedance, true};
    case Qt::Key_T:
        if (state.TemperatureAvailable)
            return {A::ShowTemperature, true};
        return {};
    case Qt::Key_Z:
        return {A::ToggleZoom, true};
    default:
        return {};
    }
}

} // namespace Keys

namespace Graphs {

TLook Look(TGraph graph)
{
    switch (graph) {
    case Impedance:
        return {3, 5.0};
    case Temperature:
        return {1, 200.0};
    case Power:
    default:
        return {2, 200.0};
    }
}

QString Caption(TGraph shown, bool temperatureAvailable)
{
    if (shown == Power)
        return QStringLiteral("Impe&d.");
    if (shown == Impedance && temperatureAvailable)
        return QStringLiteral("&Temp.");
    return QStringLiteral("Po&wer");
}

QString Hint(TGraph shown, bool temperatureAvailable)
{
    if (shown == Power)
        return QStringLiteral("Show impedance graph");
    if (shown == Impedance && temperatureAvailable)
        return QStringLiteral("Show temperature graph");
    return QStringLiteral("Show power graph");
}

TGraph Next(TGraph checked, bool temperatureAvailable)
{
    switch (checked) {
    case Power:
        return Impedance;
    case Impedance:
        return temperatureAvailable ? Temperature : Power;
    case Temperature:
    default:
        return Power;
    }
}

TToggle ToggleTemperature(bool available, TGraph checked)
{
    if (!available)
        return {true, true, Temperature};
    return {false, checked == Temperature, Power};
}

} // namespace Graphs
