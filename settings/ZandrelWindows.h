#pragma once
// The settings program's windows, created once at start in this order and kept for the
// program's life: main window, splash, info dialog, compile dialog, wait, device detection.
#include <QStringList>

class QDialog;

namespace ZandrelWindows {

// The splash window is shown (and painted) as soon as it exists.
void CreateAll();
void DestroyAll();
// Object names of the windows in the order they were created.
const QStringList& CreationOrder();

// The info and compile dialogs, plain windows until they grow their pages.
QDialog* Info2Window();
QDialog* CompileWindow();

} // namespace ZandrelWindows
