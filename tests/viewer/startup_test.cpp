// Start-up: the windows in the program's order, the empty main window, the splash timer, and a
// program folder that cannot be written.
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "viewer/Histo.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"
#include "viewer/PaintBox.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"
#include "chart/RChart.h"
#include "chart/Scale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ViewerWindows.h"

namespace {

using StartUp = ViewerWindows;

TEST_F(StartUp, CreatesTheWindowsInTheProgramsOrder)
{
    const QStringList expected = {"TShowDlg",  "TSplashDlg", "TRS232KalvoDlg", "TWaitDlg",     "TLoadDlg",     "TSaveDlg",
                                  "THistoDlg", "TInfoDlg",   "TSetOptionsDlg", "TUSBImportDlg", "TBootloaderDlg"};
    EXPECT_EQ(KalvoWindows::CreationOrder(), expected);
    EXPECT_NE(GlobalDlg, nullptr);
}

TEST_F(StartUp, ShowsTheEmptyState)
{
    TShowDlg& w = *ShowDlg;
    EXPECT_EQ(w.windowTitle(), "Dravelmont");
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 1);
    EXPECT_TRUE(w.FRunFileName.isEmpty());
    EXPECT_FALSE(w.FModified);
    EXPECT_EQ(w.FZoomFirst, 0);
    EXPECT_EQ(w.FZoomLast, 1);
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 2);
    EXPECT_FALSE(w.FullScale->isVisible());
    EXPECT_FALSE(w.DetailScale->isVisible());
    for (const char* name : {"SaveB", "HistoB", "PrintB", "AnalyzeB", "ZoomB", "SelectGraphB"}) {
        auto* b = w.findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
    }
    for (const char* name : {"LoadB", "ImportB", "OptionsB", "InfoB", "QuitB"})
        EXPECT_TRUE(w.findChild<QToolButton*>(name)->isEnabled()) << name;
    EXPECT_TRUE(w.Power1->isChecked());
    EXPECT_FALSE(w.Impedance1->isChecked());
    EXPECT_FALSE(w.ZoomB->isChecked());
    // Read-out: "n/a" everywhere except the cells the grid never fills.
    for (int row = 0; row < ReadoutRows; ++row)
        for (int c = 0; c < Channels::Count; ++c) {
            const bool empty = (row == RowMean && c == Channels::Time) ||
                               (row == RowTotal && c != Channels::Throttle && c != Channels::Time);
            EXPECT_EQ(w.FReadoutText[std::size_t(row)][std::size_t(c)], empty ? "" : "n/a") << row << "/" << c;
        }
    // The channel table.
    EXPECT_EQ(w.FChannelName[Channels::Voltage], "Voltage");
    EXPECT_EQ(w.FChannelUnit[Channels::Current], "A");
    EXPECT_EQ(w.FChannelColor[Channels::Current], QColor(255, 0, 0));
    EXPECT_EQ(w.FChannelColor[Channels::Voltage], QColor(0, 0, 255));
    EXPECT_EQ(w.FChannelColor[Channels::Impedance], QColor(128, 0, 128));
    EXPECT_EQ(w.FRangeLow[5], -2);
    EXPECT_EQ(w.FRangeHigh[5], 42);
    EXPECT_EQ(w.ZoomData1->Scale1Y()->Color(), w.FChannelColor[Channels::Temperature]);
    EXPECT_EQ(w.ZoomData1->Scale2Y()->Color(), w.FChannelColor[Channels::Power]);
    EXPECT_EQ(w.ZoomData1->Scale3Y()->Color(), w.FChannelColor[Channels::Impedance]);
    EXPECT_TRUE(answers->Requests().empty());
}

TEST_F(StartUp, LaysOutTheWindowAndKeepsItsMinimum)
{
    TShowDlg& w = *ShowDlg;
    // Detail charts stacked without gaps, lap table at the right rim, read-out below.
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(w.FDetailCharts[std::size_t(k)]->y(), w.FDetailCharts[std::size_t(k - 1)]->y() + w.ZoomData1->height());
        EXPECT_EQ(w.FDetailCharts[std::size_t(k)]->height(), w.ZoomData1->height());
    }
    EXPECT_EQ(w.SectionsPanel->x() + w.SectionsPanel->width(), w.width() - 20);
    EXPECT_EQ(w.SectionsPanel->height(), 4 * w.ZoomData1->height());
    EXPECT_GT(w.DataPanelEx->y(), w.ZoomData4->y() + w.ZoomData4->height());
    EXPECT_EQ(w.FReadoutColWidth, w.PaintBox2->width() / 7);
    EXPECT_EQ(w.minimumHeight(), 25 * w.FLapRowHeight);
    EXPECT_EQ(w.OptionsB->x(), w.PrintB->x() + w.PrintB->width() + 25);
    EXPECT_EQ(w.ZoomB->x(), w.ImportB->x() + w.ImportB->width() + 25);

    // Once closing was allowed a resize changes nothing.
    const QRect before = w.ZoomData1->geometry();
    w.FClosing = true;
    w.resize(w.width() + 100, w.height() + 80);
    w.FormResize();
    EXPECT_EQ(w.ZoomData1->geometry(), before);
    w.FClosing = false;
}

TEST_F(StartUp, SplashTimerHidesTheSplashAndStartsTheBanner)
{
    TShowDlg& w = *ShowDlg;
    EXPECT_TRUE(w.SplashTimer->isActive());
    EXPECT_EQ(w.SplashTimer->interval(), 1000);
    EXPECT_TRUE(SplashDlg->isVisible());
    w.SplashTimerTimer();
    EXPECT_FALSE(w.SplashTimer->isActive());
    EXPECT_FALSE(SplashDlg->isVisible());
    EXPECT_TRUE(w.AdTimer->isActive());
    EXPECT_EQ(w.AdTimer->interval(), 50);
}

TEST_F(StartUp, ClosingTheMainWindowEndsTheMessageLoop)
{
    ASSERT_TRUE(SplashDlg->isVisible());
    QTimer close, guard;
    close.setSingleShot(true);
    guard.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [] { ShowDlg->close(); });
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    close.start(0);
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ShowDlg->FClosing);
}

TEST_F(StartUp, HistoWithoutARunDoesNothing)
{
    bool shown = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            shown = true;
            m->close();
        }
    });
    ShowDlg->HistoB->setEnabled(true);
    ShowDlg->HistoB->click();
    QTest::qWait(100); // the check above has run
    EXPECT_FALSE(shown);
}

TEST(StartUpFolder, AnUnwritableProgramFolderDoesNotStopTheStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder below a plain file can be neither created nor written, not even by root.
    const QString blocker = QDir(dir.path()).filePath("file");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SetProgramFolder(blocker + "/program");
    Msg::ScopedAnswerer answers(Msg::Ok);
    KalvoWindows::CreateAll();
    ShowDlg->show();
    ASSERT_NE(GlobalDlg, nullptr);
    EXPECT_FALSE(GlobalDlg->DataFolderOK);
    // Said once, by the main window, naming the folder the output goes to instead.
    int said = 0;
    for (const Msg::Request& box : answers.Requests()) {
        if (!box.text.startsWith("Standard folder"))
            continue;
        ++said;
        EXPECT_EQ(box.text, "Standard folder for import/load/save not found and could not be created.\n\n"
                            "Output is redirected to " + QDir::toNativeSeparators(blocker + "/program/"));
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.icon, Msg::Icon::Stop);
    }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(GlobalDlg->Options->PanSpeed, 5);
    EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 1);
    KalvoWindows::DestroyAll();
    SetProgramFolder(QString());
}

} // namespace
