// The settings window on the offscreen platform: start-up state, the modified flag, the auto
// boxes, the lamp and Quit, driven through its named components.
#include "settings/Main.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "settings/core/Options.h"
#include "settings/ZandrelWindows.h"
#include "support/SettingsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

class SettingsWindow : public SettingsWindows {};

TEST_F(SettingsWindow, Picture)
{
    const QByteArray out = qgetenv("SETTINGS_WINDOW_PNG");
    if (out.isEmpty())
        GTEST_SKIP();
    window->grab().save(QString::fromLocal8Bit(out));
}
