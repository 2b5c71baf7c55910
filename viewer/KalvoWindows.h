#pragma once
// The viewer's windows, created once at start in this order and kept for the program's life:
// main window, splash, RS-232 import, wait, load, save, histogram, info, options, USB import,
// device detection.
#include <QStringList>

namespace KalvoWindows {

// The splash window is shown (and painted) as soon as it exists.
void CreateAll();
void DestroyAll();
// Object names of the windows in the order they were created.
const QStringList& CreationOrder();

} // namespace KalvoWindows
