#pragma once
// The seam between the main window and the import and device-detection dialogs: they are
// created at start in the program's order and shown through here.
#include <functional>

class QWidget;

namespace ImportDialogs {

// Each returns the window it created.
QWidget* CreateRS232Kalvo(QWidget* parent);
QWidget* CreateUSBImport(QWidget* parent);
QWidget* CreateBootloader(QWidget* parent);
void DestroyAll();

// Shows the USB or the RS-232 import dialog modally and returns its ImportFailed: 0 only
// after a completed transfer.
int Run(bool useUSB);

// Tests stand in for the dialogs; an empty function restores them.
void SetRunner(std::function<int(bool useUSB)> runner);

} // namespace ImportDialogs
