// The "Change settings" dialog driven by keys, clicks and the wheel against the data module's
// settings and the "Kalvo.ini" it writes; a picture of it goes to the build folder
// (tests/kalvo-options.png).
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "viewer/SetOptions.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>

#include "support/ViewerWindows.h"

namespace {

class Options : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
        dlg = SetOptionsDlg;
        opts = GlobalDlg->Options.get();
    }
    void TearDown() override
    {
        if (dlg->isVisible())
            dlg->reject();
        ViewerWindows::TearDown();
    }
    void Open()
    {
        dlg->show();
        QApplication::setActiveWindow(dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        QApplication::processEvents();
    }
    // Keys go where the user's keys go: to the focused spin edit.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    // Wheel turns at a point of the dialog, delivered as the window system delivers them: to the
    // control under the pointer, which may take the focus for them, and on up to the dialog.
    void Wheel(QPoint at, std::initializer_list<int> deltas)
    {
        QWidget* target = dlg->childAt(at);
        if (!target)
            target = dlg;
        const QPoint local = target->mapFrom(dlg, at);
        for (int delta : deltas) {
            QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(target, &wheel); // sendEvent would take the spontaneity away
        }
        QApplication::processEvents();
    }
    // What a fresh program start reads back.
    TKalvoOptions FromFile() const { return TKalvoOptions(); }
    QByteArray IniText() const
    {
        QFile f(TKalvoOptions::FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TSetOptionsDlg* dlg = nullptr;
    TKalvoOptions* opts = nullptr;
};

TEST_F(Options, ShowsTheSettingsObjectOnEveryShowing)
{
    opts->HighPerformance = false;
    opts->PanSpeed = 12;
    opts->MinLapTime = 33;
    opts->Sensibility = 75.9;
    opts->Segments = -1;
    Open();
    EXPECT_FALSE(dlg->HighPerformanceCB->isChecked());
    EXPECT_EQ(dlg->PanSpeedE->value(), 12);
    EXPECT_EQ(dlg->MinLapE->value(), 33);
    EXPECT_EQ(dlg->SensE->value(), 75);
    EXPECT_FALSE(dlg->EnforcedReadCB->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), dlg->PanSpeedE);
    const QPixmap picture = dlg->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(519, 500));
    EXPECT_FALSE(dlg->PanSpeedE->findChild<QLineEdit*>()->hasSelectedText());
    EXPECT_TRUE(picture.save(QStringLiteral("kalvo-options.png")));
    dlg->PanSpeedE->setValue(40);
    Key(Qt::Key_Escape);
    opts->PanSpeed = 13;
    Open();
    EXPECT_EQ(dlg->PanSpeedE->value(), 13);
}

TEST_F(Options, ApplyKeysStoreAndWriteEscapeDiscards)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        bool stored;
    };
    const Case cases[] = {
        {"A", Qt::Key_A, Qt::NoModifier, true},
        {"a with shift", Qt::Key_A, Qt::ShiftModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opts->PanSpeed = 5;
        opts->MinLapTime = 10;
        ASSERT_TRUE(opts->Save());
        Open();
        dlg->PanSpeedE->setValue(42);
        dlg->MinLapE->setValue(20);
        Key(c.key, c.mods);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(opts->PanSpeed, c.stored ? 42 : 5);
        EXPECT_EQ(FromFile().PanSpeed, c.stored ? 42 : 5);
        EXPECT_EQ(FromFile().MinLapTime, c.stored ? 20 : 10);
    }
}

TEST_F(Options, TransferTwiceKeepsSegmentsAndOtherBlockCountsBecomeAll)
{
    struct Case {
        const char* name;
        int segments;
        bool checked;
        int toggles;
        int stored;
    };
    const Case cases[] = {
        {"recorded data, T twice", -1, false, 2, -1},
        {"complete RAM, T twice", 1024, true, 2, 1024},
        {"recorded data, T once", -1, false, 1, 1024},
        {"block count from the file", 200, true, 0, 1024},
        {"zero from the file", 0, true, 0, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opts->Segments = c.segments;
        Open();
        EXPECT_EQ(dlg->EnforcedReadCB->isChecked(), c.checked);
        for (int i = 0; i < c.toggles; ++i)
            Key(Qt::Key_T, i % 2 ? Qt::ShiftModifier : Qt::NoModifier); // either shift state
        EXPECT_EQ(QApplication::focusWidget(), dlg->PanSpeedE);
        Key(Qt::Key_Return);
        EXPECT_EQ(opts->Segments, c.stored);
        EXPECT_EQ(FromFile().Segments, c.stored);
    }
}

TEST_F(Options, ScrollToggleThenEscapeLeavesTheFileAlone)
{
    opts->HighPerformance = false;
    ASSERT_TRUE(opts->Save());
    Open();
    Key(Qt::Key_S);
    EXPECT_TRUE(dlg->HighPerformanceCB->isChecked());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(opts->HighPerformance);
    EXPECT_FALSE(FromFile().HighPerformance);
}

TEST_F(Options, DefaultsAskAndResetTheLiveSettingsEvenWhenEscaped)
{
    opts->HighPerformance = false;
    opts->PanSpeed = 30;
    opts->Segments = 1024;
    opts->MinLapTime = 44;
    opts->Sensibility = 80;
    ASSERT_TRUE(opts->Save());

    Open();
    answers->Queue(Msg::No);
    Key(Qt::Key_D);
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(answers->Requests()[0].text, "Settings will be overwritten by the defaults!\n\nContinue?");
    EXPECT_EQ(answers->Requests()[0].caption, "Warning");
    EXPECT_EQ(answers->Requests()[0].icon, Msg::Icon::Question);
    EXPECT_EQ(answers->Requests()[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(opts->PanSpeed, 30);
    EXPECT_EQ(dlg->PanSpeedE->value(), 30);

    dlg->MinLapE->setValue(60); // an unsaved change, lost by the reload
    answers->Queue(Msg::Yes);
    QTest::mouseClick(dlg->DefaultB, Qt::LeftButton);
    EXPECT_TRUE(dlg->HighPerformanceCB->isChecked());
    EXPECT_EQ(dlg->PanSpeedE->value(), 5);
    EXPECT_FALSE(dlg->EnforcedReadCB->isChecked());
    EXPECT_EQ(dlg->MinLapE->value(), 44);
    EXPECT_EQ(dlg->SensE->value(), 80);
    Key(Qt::Key_Escape);

    EXPECT_TRUE(opts->HighPerformance);
    EXPECT_EQ(opts->PanSpeed, 5);
    EXPECT_EQ(opts->Segments, -1);
    EXPECT_EQ(opts->MinLapTime, 44);
    EXPECT_EQ(FromFile().PanSpeed, 30); // not yet written
    ASSERT_TRUE(opts->Save());          // the next write of any window
    EXPECT_EQ(FromFile().PanSpeed, 5);
    EXPECT_EQ(FromFile().Segments, -1);
}

TEST_F(Options, SensibilityIsAWholeNumberBothWays)
{
    opts->Sensibility = 75;
    ASSERT_TRUE(opts->Save());
    Open();
    EXPECT_EQ(dlg->SensE->value(), 75);
    Key(Qt::Key_Return);
    EXPECT_EQ(opts->Sensibility, 75.0);
    EXPECT_TRUE(IniText().contains("Sensibility=75\r\n") || IniText().contains("Sensibility=75\n")) << IniText().toStdString();
    EXPECT_EQ(FromFile().Sensibility, 75.0);
}

TEST_F(Options, KeypadDigitsAndFunctionKeysAreNoCommands)
{
    opts->HighPerformance = true;
    opts->Segments = -1;
    Open();
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {
        {"keypad 1", Qt::Key_1, Qt::KeypadModifier}, {"keypad 4", Qt::Key_4, Qt::KeypadModifier},
        {"F4", Qt::Key_F4, Qt::NoModifier},          {"F5", Qt::Key_F5, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(c.key, c.mods);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_TRUE(dlg->HighPerformanceCB->isChecked());
        EXPECT_FALSE(dlg->EnforcedReadCB->isChecked());
        EXPECT_TRUE(answers->Requests().empty());
    }
}

TEST_F(Options, SpinEditsStepAndStopAtTheirBounds)
{
    Open();
    struct Case {
        const char* name;
        QSpinBox* edit;
        int start;
        int key; // 0: a wheel notch up, -1: down
        int expected;
    };
    const Case cases[] = {
        {"scroll step up", dlg->PanSpeedE, 5, Qt::Key_Up, 6},
        {"scroll step at 99", dlg->PanSpeedE, 99, Qt::Key_Up, 99},
        {"scroll step at 1", dlg->PanSpeedE, 1, Qt::Key_Down, 1},
        {"lap time page down", dlg->MinLapE, 30, Qt::Key_PageDown, 20},
        {"lap time page down to 5", dlg->MinLapE, 12, Qt::Key_PageDown, 5},
        {"lap time page up to 99", dlg->MinLapE, 95, Qt::Key_PageUp, 99},
        {"sensibility wheel up", dlg->SensE, 50, 0, 51},
        {"sensibility wheel at 100", dlg->SensE, 100, 0, 100},
        {"sensibility wheel down at 1", dlg->SensE, 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit->setFocus();
        c.edit->setValue(c.start);
        if (c.key > 0) {
            Key(c.key);
        } else {
            const QPoint at = c.edit->rect().center();
            QWheelEvent wheel(at, c.edit->mapToGlobal(at), QPoint(), QPoint(0, c.key == 0 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(c.edit, &wheel);
        }
        EXPECT_EQ(c.edit->value(), c.expected);
        EXPECT_TRUE(dlg->isVisible());
    }
    // Values set from code stay within the ranges too.
    dlg->SensE->setValue(250);
    EXPECT_EQ(dlg->SensE->value(), 100);
    dlg->MinLapE->setValue(0);
    EXPECT_EQ(dlg->MinLapE->value(), 5);
}

TEST_F(Options, TheWheelAnywhereStepsTheFocusedSpinEditWithoutSelectingIt)
{
    opts->PanSpeed = 5;
    opts->MinLapTime = 10;
    opts->Sensibility = 50;
    Open();
    const QPoint empty(480, 190);
    ASSERT_EQ(dlg->childAt(empty), nullptr) << "no control there";
    const auto middle = [this](QWidget* w) { return w->mapTo(dlg, w->rect().center()); };
    struct Case {
        const char* name;
        QSpinBox* focused;
        QPoint at;
        std::initializer_list<int> deltas;
        int change;
    };
    const Case cases[] = {
        {"over another spin edit", dlg->MinLapE, middle(dlg->SensE), {120}, +1},
        {"over the spin edit's arrows", dlg->SensE, dlg->PanSpeedE->mapTo(dlg, QPoint(dlg->PanSpeedE->width() - 4, 4)),
         {-120},
         -1},
        {"over empty dialog area", dlg->SensE, empty, {120}, +1},
        {"over a check box", dlg->PanSpeedE, middle(dlg->HighPerformanceCB), {-120}, -1},
        {"over the focused spin edit itself", dlg->PanSpeedE, middle(dlg->PanSpeedE), {120}, +1},
        {"two half notches make one", dlg->MinLapE, empty, {60, 60}, +1},
        {"two notches in one turn", dlg->MinLapE, middle(dlg->PanSpeedE), {-240}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focused->setFocus();
        QApplication::processEvents();
        const bool scroll = dlg->HighPerformanceCB->isChecked();
        std::map<QSpinBox*, int> before;
        for (QSpinBox* e : {dlg->PanSpeedE, dlg->MinLapE, dlg->SensE})
            before[e] = e->value();
        Wheel(c.at, c.deltas);
        for (QSpinBox* e : {dlg->PanSpeedE, dlg->MinLapE, dlg->SensE}) {
            EXPECT_EQ(e->value(), before[e] + (e == c.focused ? c.change : 0)) << e->objectName().toStdString();
            EXPECT_FALSE(e->findChild<QLineEdit*>()->hasSelectedText()) << e->objectName().toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
        EXPECT_EQ(dlg->HighPerformanceCB->isChecked(), scroll);
    }
}

TEST_F(Options, ACheckBoxClickLeavesTheFocusInItsSpinEdit)
{
    Open();
    dlg->SensE->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), dlg->SensE);
    const bool before = dlg->EnforcedReadCB->isChecked();
    QTest::mouseClick(dlg->EnforcedReadCB, Qt::LeftButton, Qt::NoModifier, QPoint(6, 10));
    EXPECT_NE(dlg->EnforcedReadCB->isChecked(), before);
    EXPECT_EQ(QApplication::focusWidget(), dlg->SensE);
    Key(Qt::Key_Up); // the keys still reach the spin edit
    EXPECT_EQ(dlg->SensE->value(), int(opts->Sensibility) + 1);
}

} // namespace
