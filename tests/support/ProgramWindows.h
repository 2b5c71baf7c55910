#pragma once
// The base of both programs' window fixtures: a program folder of its own, the default number
// formats and every message box answered with Ok; all of it undone after the test.
#include "framework/ui/Application.h"
#include "framework/Formats.h"
#include "framework/ui/MessageBox.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ProgramWindows : public ::testing::Test {
protected:
    // Callers stop when it failed (HasFatalFailure), as a failed ASSERT ends only this function.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        FormatSettings() = TFormatSettings{};
        SetProgramFolder(folder.path());
        answers = std::make_unique<Msg::ScopedAnswerer>(Msg::Ok);
    }
    // After the windows are gone.
    void TearDown() override
    {
        answers.reset();
        SetProgramFolder(QString());
    }

    QTemporaryDir folder;
    std::unique_ptr<Msg::ScopedAnswerer> answers;
};
