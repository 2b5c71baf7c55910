// The settings window and the compile dialog, driven by Tab and Shift+Tab delivered to their
// windows as the window system delivers them: each key moves the focus one control, through the
// settings' boxes and spin edits in the window's order, never onto a tool-bar button.
#include "devicelink/ui/Splash.h"
#include "settings/Main.h"
#include "settings/SpinEdit.h"
#include "settings/ZandrelWindows.h"
#include "support/SettingsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "tests/support/TabWalk.h"

namespace {

class TabOrder : public SettingsWindows {
protected:
    template <class T>
    T* Find(QWidget* in, const char* name) const
    {
        T* w = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(TabOrder, SettingsWindowWalksTheEnabledSettingsTopToBottom)
{
    SplashDlg->hide();
    TabWalk::Activate(window);
    ASSERT_EQ(TabWalk::Focused(), "BreakFreqCB");
    const auto named = [this](std::initializer_list<const char*> names) {
        std::vector<QWidget*> cycle;
        for (const char* n : names)
            cycle.push_back(Find<QWidget>(window, n));
        return cycle;
    };
    {
        SCOPED_TRACE("at start: the limit and auto spin edits are disabled");
        TabWalk::ExpectCycle(window, named({"BreakFreqCB", "CLimitCB", "BreakE", "AutoBreakCB", "AutoRollCB"}));
    }
    Find<QCheckBox>(window, "CLimitCB")->setChecked(true);
    Find<QCheckBox>(window, "AutoRollCB")->setChecked(true);
    {
        SCOPED_TRACE("current limit and auto roll on");
        TabWalk::ExpectCycle(window, named({"BreakFreqCB", "CLimitCB", "CLimitE", "BreakE", "AutoBreakCB",
                                            "AutoRollCB", "AutoRollE"}));
    }
}

TEST_F(TabOrder, ASpinEditReachedByTabStepsByItsArrowsOnly)
{
    SplashDlg->hide();
    TabWalk::Activate(window);
    TabWalk::Press(window, false);
    TabWalk::Press(window, false);
    ASSERT_EQ(TabWalk::Focused(), "BreakE");
    auto* brake = Find<TSpinEdit>(window, "BreakE");
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(brake->value(), 95);
    EXPECT_TRUE(window->FModified);
    QTest::keyClick(window->windowHandle(), '5');
    EXPECT_EQ(brake->value(), 95) << "a typed digit changes nothing";
    EXPECT_EQ(TabWalk::Focused(), "BreakE");
}

TEST_F(TabOrder, CompileDialogWalksItsEditsAndButtons)
{
    QDialog* dlg = ZandrelWindows::CompileWindow();
    TabWalk::Activate(dlg);
    Find<QLineEdit>(dlg, "FromE")->setFocus();
    std::vector<QWidget*> cycle;
    for (const char* n : {"FromE", "FromBrowseB", "ToE", "ToBrowseB", "AppendRB", "CompileB", "CancelB"})
        cycle.push_back(Find<QWidget>(dlg, n));
    TabWalk::ExpectCycle(dlg, cycle);
    dlg->reject();
}

} // namespace
