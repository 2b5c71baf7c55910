// The read-out grid after a load and after the section markers change, and a picture of the
// main window for reviewers (build folder, tests/kalvo-main-window.png).
#include "framework/Formats.h"
#include "runs/Global.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"
#include "devicelink/Splash.h"
#include "devicelink/Wait.h"

#include <QApplication>
#include <QPixmap>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

class Readout : public ViewerWindows {
protected:
    // 2000 samples: voltage 700 + s % 100, current s % 50, throttle -20, 0, 50, 100 in turn.
    QString RunWithThreeMarkers()
    {
        return WriteRun("grid.zvr", RunBytes::Zvr(RunBytes::Ramp(2000), {{401, "L1", 0}, {801, "L2", 1}, {1601, "L3", 0}}));
    }
};

TEST_F(Readout, ShowsTheSectionBetweenTheOuterMarkersAfterALoad)
{
    Load(RunWithThreeMarkers());
    const TReadoutTexts& t = ShowDlg->FReadoutText;
    // Section 401..1600 (the right marker's sample excluded): 1200 samples.
    EXPECT_EQ(t[RowMin][Channels::Voltage], "700");
    EXPECT_EQ(t[RowMax][Channels::Voltage], "799");
    EXPECT_EQ(t[RowMin][Channels::Current], "0");
    EXPECT_EQ(t[RowMax][Channels::Current], "49");
    EXPECT_EQ(t[RowMin][Channels::Throttle], "-20");
    EXPECT_EQ(t[RowMax][Channels::Throttle], "100");
    EXPECT_EQ(t[RowTotal][Channels::Throttle], "50");
    EXPECT_EQ(t[RowMin][Channels::Time], "7");  // 401 x 16.384 ms
    EXPECT_EQ(t[RowMax][Channels::Time], "26"); // 1601 x 16.384 ms
    EXPECT_EQ(t[RowTotal][Channels::Time], "00:19");
    EXPECT_EQ(t[RowMin][Channels::Power], "0.00");
    EXPECT_EQ(t[RowCursor][Channels::Voltage], "n/a");
    EXPECT_EQ(t[RowMean][Channels::Time], "");
    EXPECT_EQ(t[RowTotal][Channels::Voltage], "");
}

TEST_F(Readout, BothSectionMarkersOnOneSampleShowNotAvailable)
{
    Load(WriteRun("same.zvr", RunBytes::Zvr(RunBytes::Ramp(500), {{200, "A", 0}, {200, "B", 0}})));
    const TReadoutTexts& t = ShowDlg->FReadoutText;
    for (int c : {Channels::Voltage, Channels::Current, Channels::Throttle, Channels::Power, Channels::Impedance}) {
        EXPECT_EQ(t[RowMin][std::size_t(c)], "n/a") << c;
        EXPECT_EQ(t[RowMean][std::size_t(c)], "n/a") << c;
    }
    EXPECT_EQ(t[RowTotal][Channels::Throttle], "n/a");
    EXPECT_EQ(t[RowTotal][Channels::Time], "00:00");
}

TEST_F(Readout, UpdatesWithoutRedrawWhenTheSectionMarkersMove)
{
    Load(RunWithThreeMarkers());
    ShowDlg->FRightMarker = 2; // 401..800
    ShowDlg->UpdateSection(false);
    EXPECT_EQ(ShowDlg->FReadoutText[RowTotal][Channels::Time], "00:06"); // 400 x 16.384 ms
    EXPECT_EQ(ShowDlg->FReadoutText[RowMax][Channels::Time], "13");
    EXPECT_FALSE(WaitDlg->isVisible());
}

TEST_F(Readout, PaintsAndSavesAPictureOfTheMainWindow)
{
    SplashDlg->hide();
    Load(RunWithThreeMarkers());
    ShowDlg->FLeftMarker = 1;
    ShowDlg->FRightMarker = 3;
    const QPixmap grid = ShowDlg->PaintBox2->grab();
    EXPECT_FALSE(grid.isNull());
    ShowDlg->grab(); // the charts fill the marker strips as they draw
    QApplication::processEvents();
    const QPixmap window = ShowDlg->grab();
    ASSERT_FALSE(window.isNull());
    const QString out = QCoreApplication::applicationDirPath() + "/kalvo-main-window.png";
    EXPECT_TRUE(window.save(out)) << out.toStdString();
}

} // namespace
