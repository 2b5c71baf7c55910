#pragma once
// The viewer's windows in a program folder of their own, created as the program creates them
// and shown once (which runs the start-up layout and the empty run).
#include "tests/support/ProgramWindows.h"

#include <QByteArray>
#include <functional>

class ViewerWindows : public ProgramWindows {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder beside the program, with its trailing separator.
    QString DataFolder() const;
    // Loads a run written from bytes under the given bare name into the data folder.
    QString WriteRun(const QString& name, const QByteArray& bytes) const;
    void Load(const QString& path);
    // Runs fn as soon as the next modal dialog is up (used for the save dialog).
    static void WhenModal(std::function<void()> fn);
};
