// The settings window on the offscreen platform: start-up state and the settings file it
// leaves, the modified flag, the auto boxes, the lamp, the message map and Quit, driven through
// its named components with real events.
#include "devicelink/ui/Splash.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "framework/ui/Application.h"
#include "settings/Main.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "settings/ZandrelWindows.h"
#include "settings/core/Options.h"
#include "support/SettingsWindows.h"
#include "tests/support/Frames.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstring>

namespace {

class SettingsWindow : public SettingsWindows {
public:
    TMainDlg* Window() const { return window; }
    template <class T>
    T* Find(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2)); }
};

TEST_F(SettingsWindow, WindowsAreCreatedInTheirOrder)
{
    EXPECT_EQ(ZandrelWindows::CreationOrder(),
        QStringList({"MainDlg", "SplashDlg", "Info2Dlg", "CompileDlg", "WaitDlg", "BootloaderDlg"}));
    EXPECT_EQ(window->windowTitle(), "Zandrel");
    EXPECT_EQ(ZandrelWindows::Info2Window()->windowTitle(), "Info");
    EXPECT_EQ(ZandrelWindows::CompileWindow()->windowTitle(), "Compile templates");
    EXPECT_TRUE(SplashDlg->isVisible());
}

TEST_F(SettingsWindow, FirstStartLeavesOnlyTheLastPrinter)
{
    QFile ini(FolderPath("Zandrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[Printer]\r\nLastPrinter=\r\n");
    EXPECT_EQ(window->FOptions->FBootLoaderSpeed, 8);
    EXPECT_EQ(window->FDataFileName, FolderPath("Noname.dev"));
    EXPECT_EQ(window->FTemplateFileName, FolderPath("Templates.tpl"));
}

TEST_F(SettingsWindow, StateAfterStart)
{
    EXPECT_FALSE(window->FModified);
    EXPECT_EQ(window->FConnectState, 0);
    EXPECT_EQ(window->FSelectedColumn, 0);
    EXPECT_EQ(window->FEEProm, nullptr);
    EXPECT_EQ(window->StatusBar->PanelText(1), "No device.");
    EXPECT_EQ(window->StatusBar->PanelText(2), "Serial number:");
    EXPECT_EQ(window->StatusBar->PanelText(3), "Version:");
    for (const char* name : {"FullThrottleL", "NeutralL", "FullBreakL", "UserCounterL"})
        EXPECT_EQ(Find<QLabel>(name)->text(), "n/a") << name;
    EXPECT_EQ(Find<QComboBox>("BreakFreqCB")->currentText(), "1000");
    EXPECT_FALSE(Find<QCheckBox>("CLimitCB")->isChecked());
    EXPECT_EQ(Find<TSpinEdit>("CLimitE")->value(), 20);
    EXPECT_FALSE(Find<TSpinEdit>("CLimitE")->isEnabled());
    EXPECT_EQ(Find<TSpinEdit>("BreakE")->value(), 100);
    EXPECT_TRUE(Find<TSpinEdit>("BreakE")->isEnabled());
    for (const char* name : {"AutoBreakCB", "AutoRollCB"})
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
    for (const char* name : {"AutoBreakE", "AutoRollE"}) {
        EXPECT_EQ(Find<TSpinEdit>(name)->value(), 5) << name;
        EXPECT_FALSE(Find<TSpinEdit>(name)->isEnabled()) << name;
    }
    // Hidden parts stay hidden.
    for (const char* name : {"FreqChart", "FreqL", "ColL", "TemplateSB", "PrintLogoI"})
        EXPECT_FALSE(Find<QWidget>(name)->isVisible()) << name;
    EXPECT_TRUE(window->SplashTimer->isActive());
    EXPECT_FALSE(window->AdTimer->isActive());
    EXPECT_EQ(window->AdTimer->interval(), 50);
    // The default graph ramp.
    EXPECT_EQ(window->FLevels[1], 4);
    EXPECT_EQ(window->FLevels[31], 124);
    EXPECT_EQ(window->FLevels[32], 129);
    EXPECT_TRUE(answers->Requests().empty());
}

TEST_F(SettingsWindow, ButtonRowAndStatusPanels)
{
    const char* order[] = {"LoadB", "SaveB", "ImportB", "ExportB", "UpdateB", "InfoB", "QuitB"};
    const int gaps[] = {2, 25, 2, 2, 25, 2};
    for (int i = 0; i + 1 < 7; ++i) {
        SCOPED_TRACE(order[i]);
        const QToolButton* a = Find<QToolButton>(order[i]);
        const QToolButton* b = Find<QToolButton>(order[i + 1]);
        EXPECT_EQ(b->x() - (a->x() + a->width()), gaps[i]);
    }
    EXPECT_EQ(Find<QToolButton>("LoadB")->x(), Find<QCheckBox>("CLimitCB")->x());
    EXPECT_EQ(Find<QToolButton>("ImportB")->text(), "&Import");
    EXPECT_EQ(Find<QToolButton>("ExportB")->toolTip(), "Write settings to device");
    const QRect lamp = window->StatusBar->PanelRect(0);
    EXPECT_LE(std::abs(lamp.width() - lamp.height()), 2); // a square lamp
    EXPECT_EQ(window->width(), window->BannerTextWidth() + Find<QToolButton>("QuitB")->x() + Find<QToolButton>("QuitB")->width() + 25);
}

TEST_F(SettingsWindow, SplashGoesAndTheBannerStarts)
{
    window->SplashTimerTimer();
    EXPECT_FALSE(window->SplashTimer->isActive());
    EXPECT_FALSE(SplashDlg->isVisible());
    EXPECT_TRUE(window->AdTimer->isActive());
}

TEST_F(SettingsWindow, ModifiedFlagPerControl)
{
    struct Case {
        const char* name;
        std::function<void(SettingsWindow&)> act;
        bool modified;
    };
    const Case cases[] = {
        {"current limit box", [](SettingsWindow& t) { t.Click(t.Find<QCheckBox>("CLimitCB")); }, true},
        {"brake frequency picked", [](SettingsWindow& t) { QTest::keyClick(t.Find<QComboBox>("BreakFreqCB"), Qt::Key_Down); }, true},
        {"brake stepped", [](SettingsWindow& t) { QTest::keyClick(t.Find<TSpinEdit>("BreakE"), Qt::Key_Down); }, true},
        {"current limit stepped", [](SettingsWindow& t) {
             t.Find<QCheckBox>("CLimitCB")->setChecked(true);
             t.Window()->FModified = false;
             QTest::keyClick(t.Find<TSpinEdit>("CLimitE"), Qt::Key_Up);
         }, true},
        {"auto brake box", [](SettingsWindow& t) { t.Click(t.Find<QCheckBox>("AutoBreakCB")); }, true},
        {"auto roll box", [](SettingsWindow& t) { t.Click(t.Find<QCheckBox>("AutoRollCB")); }, true},
        {"auto brake stepped alone", [](SettingsWindow& t) {
             t.Find<QCheckBox>("AutoBreakCB")->setChecked(true);
             t.Window()->FModified = false;
             QTest::keyClick(t.Find<TSpinEdit>("AutoBreakE"), Qt::Key_Up);
             EXPECT_EQ(t.Find<TSpinEdit>("AutoBreakE")->value(), 6);
         }, false},
        {"auto roll stepped alone", [](SettingsWindow& t) {
             t.Find<QCheckBox>("AutoRollCB")->setChecked(true);
             t.Window()->FModified = false;
             QTest::keyClick(t.Find<TSpinEdit>("AutoRollE"), Qt::Key_Up);
             EXPECT_EQ(t.Find<TSpinEdit>("AutoRollE")->value(), 6);
         }, false},
        {"a typed digit changes nothing", [](SettingsWindow& t) { QTest::keyClicks(t.Find<TSpinEdit>("BreakE"), "5"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->FModified = false;
        c.act(*this);
        EXPECT_EQ(window->FModified, c.modified);
        // Back to the start-up state for the next row.
        window->SetControls(TSettingsControls{});
    }
}

TEST_F(SettingsWindow, AutoBoxesExcludeEachOther)
{
    struct Case {
        const char* name;
        bool autoBreak, autoRoll; // before
        const char* click;
        bool autoBreakAfter, autoRollAfter;
    };
    const Case cases[] = {
        {"roll while brake is checked", true, false, "AutoRollCB", false, true},
        {"brake while roll is checked", false, true, "AutoBreakCB", true, false},
        {"unchecking brake leaves roll unchecked", true, false, "AutoBreakCB", false, false},
        {"unchecking roll leaves brake unchecked", false, true, "AutoRollCB", false, false},
        {"brake alone", false, false, "AutoBreakCB", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSettingsControls start;
        start.AutoBreakOn = c.autoBreak;
        start.AutoRollOn = c.autoRoll;
        window->SetControls(start);
        Click(Find<QCheckBox>(c.click));
        EXPECT_EQ(Find<QCheckBox>("AutoBreakCB")->isChecked(), c.autoBreakAfter);
        EXPECT_EQ(Find<QCheckBox>("AutoRollCB")->isChecked(), c.autoRollAfter);
        EXPECT_EQ(Find<TSpinEdit>("AutoBreakE")->isEnabled(), c.autoBreakAfter);
        EXPECT_EQ(Find<TSpinEdit>("AutoRollE")->isEnabled(), c.autoRollAfter);
    }
}

TEST_F(SettingsWindow, LampColours)
{
    EXPECT_EQ(LampColor(), QColor(255, 0, 0));
    window->FConnectState = 2;
    EXPECT_EQ(LampColor(), QColor(0, 128, 0));
    window->FConnectState = 1;
    EXPECT_EQ(LampColor(), QColor(255, 0, 0));
}

TEST_F(SettingsWindow, ImageIntoTheControls)
{
    window->FEEProm = std::make_unique<TEEPromImage>();
    TEEPromImage& image = *window->FEEProm;
    std::memset(image.Bytes(), 0, EEPromImageSize);
    image.ADCFactor = 1000;
    image.CurrentLimit = 60;
    image.BreakPeriod = 12000;
    image.BreakForce = 27;
    image.AutoBreak = 100;
    image.SignalUpperMin = image.SignalLowerMin = 12000;
    image.SignalUpperMax = 16000;
    image.SignalLowerMax = 8000;
    image.UserCounter = 42;
    ASSERT_TRUE(window->ImageToControls());
    EXPECT_TRUE(Find<QCheckBox>("CLimitCB")->isChecked());
    EXPECT_TRUE(Find<TSpinEdit>("CLimitE")->isEnabled());
    EXPECT_EQ(Find<TSpinEdit>("CLimitE")->value(), 24);
    EXPECT_EQ(Find<QComboBox>("BreakFreqCB")->currentText(), " 800");
    EXPECT_EQ(Find<TSpinEdit>("BreakE")->value(), 90);
    EXPECT_TRUE(Find<QCheckBox>("AutoBreakCB")->isChecked());
    EXPECT_EQ(Find<TSpinEdit>("AutoBreakE")->value(), 20);
    EXPECT_EQ(Find<QLabel>("NeutralL")->text(), "1500");
    EXPECT_EQ(Find<QLabel>("FullThrottleL")->text(), "2016");
    EXPECT_EQ(Find<QLabel>("FullBreakL")->text(), "984");
    EXPECT_EQ(Find<QLabel>("UserCounterL")->text(), "42");
    EXPECT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/zandrel-window.png"));

    // A factor of 0 decodes nothing.
    image.ADCFactor = 0;
    image.BreakForce = 250;
    EXPECT_FALSE(window->ImageToControls());
    EXPECT_EQ(Find<TSpinEdit>("BreakE")->value(), 90);
}

TEST_F(SettingsWindow, MessageMap)
{
    EXPECT_TRUE(window->Dispatch(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0));
    EXPECT_TRUE(window->Dispatch(WM_DEVICECHANGE, 0x8000, 0));
    EXPECT_TRUE(window->Dispatch(WM_APPLYTEMPLATE, 1, 0));
    EXPECT_TRUE(window->Dispatch(WM_FLASHPROGRESS, 1, 10));
    EXPECT_FALSE(window->Dispatch(0x0403, 0, 0));
}

TEST_F(SettingsWindow, QuitClosesAtOnceEvenWhenModified)
{
    Click(Find<QCheckBox>("CLimitCB"));
    ASSERT_TRUE(window->FModified);
    Click(Find<QToolButton>("QuitB"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(answers->Requests().empty());
    // Nothing is written at closing.
    QFile ini(FolderPath("Zandrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[Printer]\r\nLastPrinter=\r\n");
}

TEST_F(SettingsWindow, UnderlinedLettersWorkWithoutAlt)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* box; // the box it toggles, or nullptr
    };
    const Case cases[] = {
        {"c", Qt::Key_C, Qt::NoModifier, "CLimitCB"},
        {"B", Qt::Key_B, Qt::ShiftModifier, "AutoBreakCB"},
        {"r", Qt::Key_R, Qt::NoModifier, "AutoRollCB"},
        {"Ctrl+C is no command", Qt::Key_C, Qt::ControlModifier, nullptr},
        {"x is no command", Qt::Key_X, Qt::NoModifier, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetControls(TSettingsControls{});
        window->FModified = false;
        QTest::keyClick(Find<QComboBox>("BreakFreqCB"), c.key, c.modifiers);
        for (const char* name : {"CLimitCB", "AutoBreakCB", "AutoRollCB"})
            EXPECT_EQ(Find<QCheckBox>(name)->isChecked(), c.box && std::strcmp(c.box, name) == 0) << name;
        EXPECT_EQ(window->FModified, c.box != nullptr);
    }
    // "s" opens the save dialog, "l" the load dialog, "q" quits.
    for (const auto& [key, dialog] : {std::pair{Qt::Key_S, "SaveDataDlg"}, std::pair{Qt::Key_L, "LoadDataDlg"}}) {
        QString shown;
        WhenModal([&shown](QWidget* modal) {
            shown = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        });
        window->FModified = false;
        QTest::keyClick(Find<TSpinEdit>("BreakE"), key);
        EXPECT_EQ(shown, dialog);
    }
    QTest::keyClick(window, Qt::Key_Q, Qt::ShiftModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SettingsWindow, ABoxsLetterFollowsItsCaption)
{
    struct Case {
        const char* name;
        const char* caption; // of the auto roll box
        Qt::Key key;
        bool toggles;
    };
    const Case cases[] = {
        {"renamed: the new letter", "Auto roll (&x)", Qt::Key_X, true},
        {"renamed: the old letter is free", "Auto roll (&x)", Qt::Key_R, false},
        {"a doubled ampersand is no letter", "Roll && &go", Qt::Key_G, true},
        {"a doubled ampersand alone", "Roll && go", Qt::Key_G, false},
    };
    QCheckBox* roll = Find<QCheckBox>("AutoRollCB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roll->setText(QString::fromLatin1(c.caption));
        window->SetControls(TSettingsControls{});
        QTest::keyClick(Find<QComboBox>("BreakFreqCB"), c.key);
        EXPECT_EQ(roll->isChecked(), c.toggles);
    }
}

TEST_F(SettingsWindow, LettersTypedInItsDialogsStayThere)
{
    // The file dialogs and the other windows are children of the settings window.
    window->SetControls(TSettingsControls{});
    window->FModified = false;
    for (const char* name : {"LoadDataDlg", "SaveDataDlg", "LoadFlashDlg"}) {
        SCOPED_TRACE(name);
        auto* dialog = window->findChild<QDialog*>(QString::fromLatin1(name));
        ASSERT_NE(dialog, nullptr);
        QString typed;
        WhenModal([&typed](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, "race");
            typed = edit->text();
            static_cast<QDialog*>(modal)->reject();
        });
        dialog->exec();
        EXPECT_EQ(typed, "race");
        for (const char* box : {"CLimitCB", "AutoBreakCB", "AutoRollCB"})
            EXPECT_FALSE(Find<QCheckBox>(box)->isChecked()) << box;
        EXPECT_FALSE(window->FModified);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(SettingsWindow, ImageReadAndWrittenOverTheLink)
{
    Emu::EmulatedBridgeLibrary library(1);
    Emu::EmulatedBridgeLibrary::ScopedDefault useIt(library);
    Emu::ControllerModel& model = library.Device(0);
    ASSERT_EQ(window->FDevices->Enumerate(), 1);
    ASSERT_TRUE(window->FDevices->Open(0, window->FOptions->FBootLoaderSpeed));
    model.ClearFrameLog();

    ASSERT_TRUE(window->ReadEEProm());
    EXPECT_TRUE(window->FEEPromComplete);
    EXPECT_EQ(std::memcmp(window->FEEProm->Bytes(), model.Eeprom.data(), EEPromImageSize), 0);
    ASSERT_TRUE(window->ImageToControls());
    EXPECT_EQ(Find<QLabel>("UserCounterL")->text(), "42");

    Click(Find<QCheckBox>("AutoRollCB"));
    Find<TSpinEdit>("AutoRollE")->setValue(25);
    model.ClearFrameLog();
    ASSERT_TRUE(window->WriteSettingsToDevice());
    const std::vector<QByteArray> requests = model.Frames(Emu::FrameLogEntry::Request);
    ASSERT_EQ(requests.size(), 27u);
    EXPECT_EQ(requests.front(), Frames::Wire('e'));
    EXPECT_EQ(requests.back(), Frames::Wire('d'));
    EXPECT_EQ(model.Eeprom[82], 125);
    EXPECT_EQ(model.Eeprom[23], 3);

    // A read that breaks off is not complete, and no byte of the last image survives it.
    ASSERT_TRUE(model.AddFaults("silence:k@30"));
    EXPECT_FALSE(window->ReadEEProm());
    EXPECT_FALSE(window->FEEPromComplete);
    EXPECT_EQ(std::memcmp(window->FEEProm->Bytes(), model.Eeprom.data(), 16 * 4), 0);
    for (int i = 16 * 4; i < EEPromImageSize; ++i)
        ASSERT_EQ(window->FEEProm->Bytes()[i], 0) << i;
    window->FDevices->CloseAll();
}

class SettingsWindowUnwritable : public SettingsWindows {
protected:
    void SetUp() override
    {
        startInSetUp = false;
        SettingsWindows::SetUp();
        QFile blocker(FolderPath("blocked"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SetProgramFolder(blocker.fileName() + "/sub");
        Start();
    }
};

TEST_F(SettingsWindowUnwritable, StartsQuietlyWithTheDefaults)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->FOptions->FBootLoaderSpeed, 8);
    EXPECT_TRUE(answers->Requests().empty());
    // A later failed write says so, once.
    window->FOptions->FLastPrinter = "Laser";
    window->FOptions->SaveToIni();
    window->FOptions->SaveToIni();
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(answers->Requests()[0].caption, "Fehler");
    EXPECT_TRUE(answers->LastText().contains("Zandrel.ini"));
}

// The window's looks: the open brake-frequency list, and where the window ends.
double Luminance(QColor c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast between the background of an entry (inside its corner) and its darkest or
// lightest pixel, whichever differs more, its frame left out: 1 is invisible, 21 black on white.
double EntryContrast(const QImage& image, const QRect& frame)
{
    const QRect entry = frame.adjusted(2, 2, -2, -2);
    const double back = Luminance(QColor(image.pixel(entry.topLeft() + QPoint(1, 1))));
    double best = 1;
    for (int y = entry.top(); y <= entry.bottom(); ++y)
        for (int x = entry.left(); x <= entry.right(); ++x) {
            const double l = Luminance(QColor(image.pixel(x, y)));
            best = std::max(best, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
        }
    return best;
}

TEST_F(SettingsWindow, TheOpenBrakeFrequencyListShowsEveryEntryReadably)
{
    auto* box = Find<QComboBox>("BreakFreqCB");
    // The box itself stays cream: its commonest light colour leans to yellow.
    const QImage closed = box->grab().toImage();
    std::map<QRgb, int> light;
    for (int y = 0; y < closed.height(); ++y)
        for (int x = 0; x < closed.width(); ++x)
            if (QColor(closed.pixel(x, y)).lightness() > 200)
                ++light[closed.pixel(x, y)];
    ASSERT_FALSE(light.empty());
    const QColor inside(std::max_element(light.begin(), light.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
    EXPECT_GE(inside.red(), inside.blue() + 4) << qPrintable(inside.name());
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QImage shown = list->viewport()->grab().toImage();
    for (int row = 0; row < box->count(); ++row) {
        SCOPED_TRACE(box->itemText(row).toStdString());
        const QRect entry = list->visualRect(box->model()->index(row, 0)).intersected(shown.rect());
        ASSERT_FALSE(entry.isEmpty());
        EXPECT_GE(EntryContrast(shown, entry), 2.0) << (row == box->currentIndex() ? "the current entry" : "");
    }
    box->hidePopup();
}

TEST_F(SettingsWindow, TheWindowEndsAtTheBottomOfItsStatusBar)
{
    // A fixed size: a size the window manager may change gets a grip row under the status bar.
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    EXPECT_EQ(window->StatusBar->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(window->StatusBar->width(), window->width());
    for (const QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible() && w != window->StatusBar) {
            EXPECT_LE(w->geometry().bottom(), window->StatusBar->y()) << w->objectName().toStdString();
        }
    }
}

} // namespace
