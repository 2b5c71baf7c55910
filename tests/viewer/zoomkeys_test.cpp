// The main window's keys, its bare-letter tool-bar buttons and the graph choice of the first
// detail chart, driven by key events sent to the window.
#include "chart/RChart.h"
#include "devicelink/ui/Bootloader.h"
#include "devicelink/ui/Splash.h"
#include "runs/Global.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

class ZoomKeys : public ViewerWindows {
protected:
    static constexpr int N = 5000;
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    void LoadRun() { Load(WriteRun("k.zvr", RunBytes::Zvr(RunBytes::Ramp(N), {}))); }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(ShowDlg, Qt::Key(key), mods);
    }
    static void ZoomTo(int first, int last)
    {
        ShowDlg->FZoomFirst = first;
        ShowDlg->FZoomLast = last;
        ShowDlg->ZoomB->setChecked(true);
        ShowDlg->ZoomBClick();
    }
    // Bars and every detail chart at low..high.
    static void ExpectWindow(double low, double high)
    {
        TShowDlg& w = *ShowDlg;
        EXPECT_DOUBLE_EQ(w.FullData->CrossHair1()->PosX(), low);
        EXPECT_DOUBLE_EQ(w.FullData->CrossHair2()->PosX(), high);
        for (TRChart* c : w.FDetailCharts) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_DOUBLE_EQ(c->Scale1X()->RangeLow(), low);
            EXPECT_DOUBLE_EQ(c->Scale1X()->RangeHigh(), high);
        }
    }
    // The checked graph items, as "P", "I", "T" in menu order.
    static std::string Checked()
    {
        std::string s;
        for (auto [item, letter] : {std::pair{ShowDlg->Power1, 'P'}, {ShowDlg->Impedance1, 'I'}, {ShowDlg->Temperature1, 'T'}})
            if (item->isChecked())
                s += letter;
        return s;
    }
    // The layer of the first detail chart on show, 0 unless exactly one layer and its y scale are.
    static int ShownLayer()
    {
        int shown = 0;
        for (int layer = 1; layer <= 3; ++layer) {
            const bool on = ShowDlg->ZoomData1->LayerVisib(layer);
            if (on != ShowDlg->ZoomData1->ScaleY(layer)->Visible())
                return 0;
            if (on)
                shown = shown ? -1 : layer;
        }
        return shown > 0 && ShowDlg->ZoomData1->ActiveLayer() == shown ? shown : 0;
    }
};

TEST_F(ZoomKeys, ArrowsHomeAndEndMoveTheWindowInZoomMode)
{
    LoadRun();
    GlobalDlg->Options->PanSpeed = 5;
    ZoomTo(1000, 2000);
    Key(Qt::Key_Right);
    ExpectWindow(1305.17578125, 2305.17578125);
    EXPECT_EQ(ShowDlg->FZoomFirst, 1000); // the arrows leave the zoom window's numbers alone
    Key(Qt::Key_Home);
    ExpectWindow(0, 1000);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Left);
    ExpectWindow(-3 * 305.17578125, 1000 - 3 * 305.17578125);
    Key(Qt::Key_Home);
    ExpectWindow(0, 1000);
    Key(Qt::Key_End);
    ExpectWindow(4000, 5000);

    // Zoom mode off: the four keys do nothing.
    Key(Qt::Key_Z);
    ASSERT_FALSE(ShowDlg->ZoomB->isChecked());
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        Key(key);
    ExpectWindow(0, N);
}

TEST_F(ZoomKeys, UpAndDownZoomAroundTheCentreAndSwitchZoomOn)
{
    LoadRun();
    Key(Qt::Key_Up);
    EXPECT_TRUE(ShowDlg->ZoomB->isChecked());
    EXPECT_EQ(ShowDlg->FCursorSample, 2500);
    ExpectWindow(1250, 3750);
    Key(Qt::Key_Down);
    ExpectWindow(0, 5000);
    Key(Qt::Key_Down);
    ExpectWindow(-2500, 7500);
    for (int i = 0; i < 40; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(int64_t(ShowDlg->FZoomLast) - ShowDlg->FZoomFirst, int64_t(1) << 30);
}

TEST_F(ZoomKeys, ZSwitchesTheZoomModeAndFlipsADisabledButtonOnly)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    Key(Qt::Key_Z);
    EXPECT_TRUE(w.ZoomB->isChecked());
    EXPECT_EQ(w.FullData->CrossHair1()->Mode(), TCrossHair::Vertical);
    ExpectWindow(500, 4500);
    Key(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_FALSE(w.ZoomB->isChecked());
    EXPECT_EQ(w.FullData->CrossHair1()->Mode(), TCrossHair::Off);

    Load(QString()); // no run: the button is disabled
    ASSERT_FALSE(w.ZoomB->isEnabled());
    Key(Qt::Key_Z);
    EXPECT_TRUE(w.ZoomB->isChecked());
    EXPECT_EQ(w.Zoomaus1->text(), "Zoom on"); // flipped, not applied
}

TEST_F(ZoomKeys, BareLettersClickEnabledButtons)
{
    int imports = 0;
    ImportDialogs::SetRunner([&](bool) {
        ++imports;
        return 1;
    });
    Key(Qt::Key_I);
    EXPECT_EQ(imports, 1);
    Key(Qt::Key_I, Qt::ShiftModifier);
    EXPECT_EQ(imports, 2);
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(imports, 2);
    ShowDlg->ImportB->setEnabled(false);
    Key(Qt::Key_I);
    EXPECT_EQ(imports, 2);
    ShowDlg->ImportB->setEnabled(true);

    // Alt and the letter still reach the button through its caption.
    ShowDlg->activateWindow();
    if (QTest::qWaitForWindowActive(ShowDlg, 1000)) {
        Key(Qt::Key_I, Qt::AltModifier);
        // The caption's shortcut clicks the button after its short press animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return imports == 3; }, 2000));
    }
}

TEST_F(ZoomKeys, ShiftCtrlTShowsAndHidesTheTemperatureGraph)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    Key(Qt::Key_T);
    EXPECT_EQ(Checked(), "P"); // not available yet: T passes through
    Key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(w.Temperature1->isVisible());
    EXPECT_EQ(Checked(), "T");
    EXPECT_EQ(ShownLayer(), 1);
    EXPECT_EQ(w.SelectGraphB->text(), "Po&wer");
    Key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(w.Temperature1->isVisible());
    EXPECT_EQ(Checked(), "P");
    EXPECT_EQ(ShownLayer(), 2);
    EXPECT_EQ(w.SelectGraphB->text(), "Impe&d.");
}

TEST_F(ZoomKeys, GraphLettersAndTheStaleTempCaption)
{
    LoadRun();
    TShowDlg& w = *ShowDlg;
    Key(Qt::Key_W); // power on power stays power
    EXPECT_EQ(Checked(), "P");
    EXPECT_EQ(ShownLayer(), 2);
    Key(Qt::Key_D);
    EXPECT_EQ(Checked(), "I");
    EXPECT_EQ(ShownLayer(), 3);
    EXPECT_EQ(w.ZoomData1->GridDy(), 5.0);
    EXPECT_EQ(w.SelectGraphB->text(), "Po&wer");
    EXPECT_EQ(w.SelectGraphB->toolTip(), "Show power graph");

    Key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier); // temperature
    Key(Qt::Key_D);
    EXPECT_EQ(w.SelectGraphB->text(), "&Temp.");
    Key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier); // hidden again, impedance stays
    EXPECT_EQ(Checked(), "I");
    EXPECT_EQ(w.SelectGraphB->text(), "&Temp.");
    // T is no longer the key table's, but the stale caption's letter: the button steps to power.
    Key(Qt::Key_T);
    EXPECT_EQ(Checked(), "P");
    EXPECT_EQ(ShownLayer(), 2);
    EXPECT_EQ(w.ZoomData1->GridDy(), 200.0);
}

TEST_F(ZoomKeys, TheButtonCyclesAndTheMenuKeepsOneItemChecked)
{
    TShowDlg& w = *ShowDlg;
    w.Impedance1->trigger();
    EXPECT_EQ(Checked(), "I");
    // The next load draws only the chosen graph with its own scale.
    LoadRun();
    EXPECT_EQ(ShownLayer(), 3);
    w.SelectGraphB->click();
    EXPECT_EQ(Checked(), "P");
    w.SelectGraphB->click();
    EXPECT_EQ(Checked(), "I");
    Key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    w.Impedance1->trigger();
    w.SelectGraphB->click();
    EXPECT_EQ(Checked(), "T");
    w.SelectGraphB->click();
    EXPECT_EQ(Checked(), "P");
    w.Power1->trigger();
    EXPECT_EQ(Checked(), "P");
}

TEST_F(ZoomKeys, ShiftCtrlBOpensTheDeviceDetectionWithoutARun)
{
    QWidget* shown = nullptr;
    WhenModal([&] {
        shown = QApplication::activeModalWidget();
        BootloaderDlg->reject();
    });
    Key(Qt::Key_B, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(shown, BootloaderDlg);
    EXPECT_FALSE(BootloaderDlg->FAutoClose);
    EXPECT_EQ(BootloaderDlg->FSpeed, GlobalDlg->Options->BootLoaderSpeed);
}

} // namespace
