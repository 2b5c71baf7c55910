#pragma once
// The settings program's windows in a program folder of their own, created as the program
// creates them and shown once (which runs the start-up set-up), with every message box answered.
#include "tests/support/ProgramWindows.h"

#include <QColor>
#include <functional>

class TMainDlg;

class SettingsWindows : public ProgramWindows {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the windows; tests that prepare the folder first call it themselves.
    void Start();
    QString FolderPath(const QString& name) const;
    // Runs fn as soon as the next modal dialog is up (file dialogs).
    static void WhenModal(std::function<void(QWidget* dialog)> fn);
    // The next modal file dialog picks this file and is accepted, or is cancelled (empty name).
    static void AnswerFileDialog(const QString& path);
    // The colour at the middle of the status bar's lamp, as painted.
    QColor LampColor() const;

    TMainDlg* window = nullptr;
    bool startInSetUp = true;
};
