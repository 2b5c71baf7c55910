#pragma once
// Tab and Shift+Tab as the window system hands them to a program: to the active window, which
// passes them on to its focused control (and so through every key preview on the way).
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TabWalk {

inline std::string NameOf(const QWidget* w)
{
    return w ? w->objectName().toStdString() : std::string("(no focus)");
}

inline std::string Focused()
{
    return NameOf(QApplication::focusWidget());
}

// Shows the window and makes it the active one, as a click on its frame would.
inline void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

inline void Press(QWidget* window, bool back)
{
    // X11 reports Shift+Tab as Backtab with Shift held.
    QTest::keyClick(window->windowHandle(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
}

// With the focus on the cycle's first control, each Tab moves it to the next one and back round
// to the first; then each Shift+Tab moves it one back.
inline void ExpectCycle(QWidget* window, const std::vector<QWidget*>& cycle)
{
    ASSERT_FALSE(cycle.empty());
    ASSERT_EQ(Focused(), NameOf(cycle.front()));
    const std::size_t n = cycle.size();
    for (std::size_t i = 1; i <= n; ++i) {
        Press(window, false);
        EXPECT_EQ(Focused(), NameOf(cycle[i % n])) << "Tab number " << i;
    }
    for (std::size_t i = n; i-- > 0;) {
        Press(window, true);
        EXPECT_EQ(Focused(), NameOf(cycle[i])) << "Shift+Tab number " << n - i;
    }
}

} // namespace TabWalk
