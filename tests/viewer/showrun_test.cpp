// The run loader: valid, version-1, corrupt and imported runs, from files written byte by byte.
#include "chart/Scale.h"
#include "framework/DateTime.h"
#include "runs/Global.h"
#include "viewer/MarkerMenu.h"
#include "viewer/Show.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

using ShowRun = ViewerWindows;
using RunBytes::Marker;

TEST_F(ShowRun, LoadsAValidRun)
{
    const auto samples = RunBytes::Ramp(1000);
    // Markers stored out of position order, one analysis marker of an unusual kind.
    const QString path = WriteRun("run.zvr", RunBytes::Zvr(samples, {{600, "C", 0}, {100, "A", 1}, {300, "B", 5}}));
    Load(path);
    TShowDlg& w = *ShowDlg;
    ASSERT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
    EXPECT_EQ(w.FRunFileName, path);
    const TGlobalDlg& g = *GlobalDlg;
    ASSERT_EQ(g.DataMatrix.NrOfRows(), 1000);
    for (int s : {1, 2, 517, 1000}) {
        const RunBytes::Sample& r = samples[std::size_t(s - 1)];
        EXPECT_EQ(g.DataMatrix(1, s), r.temperature);
        EXPECT_EQ(g.DataMatrix(2, s), r.voltage);
        EXPECT_EQ(g.DataMatrix(3, s), r.current);
        EXPECT_EQ(g.DataMatrix(4, s), r.throttle);
        EXPECT_DOUBLE_EQ(g.PowerVec[s], r.voltage * r.current * 0.01);
    }
    EXPECT_EQ(g.ImpVec.NrOfElem(), 1000);
    // Both lists hold the markers: in file order and by position.
    ASSERT_EQ(g.Markers->Count(), 3);
    EXPECT_EQ(g.Markers->Items(0)->Name, "C");
    EXPECT_EQ(g.SortedMarkers->Items(0)->Name, "A");
    EXPECT_EQ(g.SortedMarkers->Items(0)->Kind, 1);
    EXPECT_EQ(g.SortedMarkers->Items(1)->Kind, 5);
    EXPECT_EQ(g.Markers->FileName, path);
    // One entry per marker and "All", laid out when the submenu opens.
    emit w.LoescheMarker->aboutToShow();
    ASSERT_NE(w.LoescheMarkerGrid(), nullptr);
    EXPECT_EQ(w.LoescheMarkerGrid()->EntryCount(), 4);
    EXPECT_TRUE(w.LoescheMarker->isEnabled());

    EXPECT_EQ(w.FZoomFirst, 100);
    EXPECT_EQ(w.FZoomLast, 900);
    EXPECT_EQ(w.FLeftMarker, 1);
    EXPECT_EQ(w.FRightMarker, 3);
    EXPECT_EQ(w.FCursorSample, -1);
    EXPECT_FALSE(w.FModified);
    EXPECT_TRUE(w.FullScale->isVisible());
    for (QToolButton* b : {w.SaveB, w.HistoB, w.PrintB, w.AnalyzeB, w.ZoomB, w.SelectGraphB})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    EXPECT_EQ(w.Name2L->text(), "Heat 3");
    EXPECT_EQ(w.Filename2L->text(), "run.zvr");
    EXPECT_EQ(w.Datum2L->text(), FormatShortDate(38718.5));
    EXPECT_EQ(w.Zeit2L->text(), "12:00:00");
    EXPECT_EQ(w.Dauer2L->text(), "03:00");
    EXPECT_EQ(w.Strecke2L->text(), "Oval");
    EXPECT_EQ(w.Auto2L->text(), "Falcon");
    EXPECT_EQ(w.Fahrer2L->text(), "Mira");
    EXPECT_EQ(w.Motor2L->text(), "19T");
    EXPECT_EQ(w.Akku2L->text(), "NiMH 6");
    EXPECT_EQ(w.Bemerkung2L->text(), "dry");
}

TEST_F(ShowRun, VersionOneMarkersHaveNoKind)
{
    // 29-byte marker records; the byte after each would be read as a kind by a wrong reader.
    const QString path = WriteRun("old.zvr", RunBytes::Zvr(RunBytes::Ramp(50), {{10, "Start", 0}, {40, "End", 0}}, 1));
    Load(path);
    const TGlobalDlg& g = *GlobalDlg;
    ASSERT_EQ(g.SortedMarkers->Count(), 2);
    EXPECT_EQ(g.SortedMarkers->Items(0)->Name, "Start");
    EXPECT_EQ(g.SortedMarkers->Items(0)->Position, 10);
    EXPECT_EQ(g.SortedMarkers->Items(1)->Name, "End");
    EXPECT_EQ(g.SortedMarkers->Items(1)->Position, 40);
    EXPECT_EQ(g.SortedMarkers->Items(0)->Kind, 0);
    EXPECT_EQ(g.SortedMarkers->Items(1)->Kind, 0);
    EXPECT_EQ(g.DataMatrix.NrOfRows(), 50);
}

TEST_F(ShowRun, RejectsCorruptFilesAndKeepsTheLastFileName)
{
    Load(WriteRun("good.zvr", RunBytes::Zvr(RunBytes::Ramp(100), {{20, "X", 0}})));
    ASSERT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 100);

    QByteArray truncated = RunBytes::Zvr(RunBytes::Ramp(100), {});
    truncated.truncate(1024 + 8 * 40);
    QByteArray wrongSize = RunBytes::Zvr(RunBytes::Ramp(10), {});
    wrongSize[12] = char(0x7F); // SampleBytes no longer 8 x SampleCount
    const struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"short.zvr", QByteArray(100, 'x')},
        {"truncated.zvr", truncated},
        {"sizes.zvr", wrongSize},
        {"format.zvr", RunBytes::Zvr(RunBytes::Ramp(10), {}, 2, -1)},
        {"version.zvr", RunBytes::Zvr(RunBytes::Ramp(10), {}, 3)},
        {"run.dat", RunBytes::Zvr(RunBytes::Ramp(10), {})},
    };
    for (const Case& c : cases) {
        answers->Clear();
        Load(WriteRun(c.name, c.bytes));
        TShowDlg& w = *ShowDlg;
        ASSERT_EQ(answers->Requests().size(), 1u) << c.name;
        EXPECT_EQ(answers->Requests()[0].text, "Invalid or corrupt file!") << c.name;
        EXPECT_EQ(answers->Requests()[0].caption, "Error");
        EXPECT_EQ(answers->Requests()[0].icon, Msg::Icon::Stop);
        EXPECT_TRUE(w.FRunFileName.isEmpty()) << c.name;
        EXPECT_EQ(GlobalDlg->DataMatrix.NrOfRows(), 1) << c.name;
        EXPECT_EQ(GlobalDlg->SortedMarkers->Count(), 0) << c.name;
        EXPECT_FALSE(w.SaveB->isEnabled()) << c.name;
        EXPECT_FALSE(w.FModified);
        EXPECT_EQ(w.Name2L->text(), "") << c.name;
        EXPECT_EQ(w.Filename2L->text(), "good.zvr") << c.name;
    }
}

TEST_F(ShowRun, AnImportIsUnsavedWhereverItWasLoadedFrom)
{
    Load(WriteRun("LAST IMPORT.ZVR", RunBytes::Zvr(RunBytes::Ramp(20), {})));
    EXPECT_TRUE(ShowDlg->FModified);
    Load(WriteRun("Last Import 2.zvr", RunBytes::Zvr(RunBytes::Ramp(20), {})));
    EXPECT_FALSE(ShowDlg->FModified);
}

TEST_F(ShowRun, SmallRunsGetTheirZoomWindow)
{
    for (auto [n, first, last] : {std::tuple{5, 0, 4}, {10, 1, 9}, {1, 0, 1}}) {
        Load(WriteRun(QStringLiteral("n%1.zvr").arg(n), RunBytes::Zvr(RunBytes::Ramp(n), {})));
        EXPECT_EQ(ShowDlg->FZoomFirst, first) << n;
        EXPECT_EQ(ShowDlg->FZoomLast, last) << n;
        EXPECT_EQ(ShowDlg->FullScale->isVisible(), n > 1);
        EXPECT_EQ(ShowDlg->SaveB->isEnabled(), n > 1);
    }
}

TEST_F(ShowRun, MarkersOutsideTheRunAreKeptAndHarmless)
{
    const QString path = WriteRun("wild.zvr", RunBytes::Zvr(RunBytes::Ramp(200), {{-5, "Before", 0}, {5000, "After", 0}}));
    Load(path);
    const TGlobalDlg& g = *GlobalDlg;
    ASSERT_EQ(g.SortedMarkers->Count(), 2);
    EXPECT_EQ(g.SortedMarkers->Items(0)->Position, -5);
    EXPECT_EQ(g.SortedMarkers->Items(1)->Position, 5000);
    // Only the run's own samples count: temperatures 20..219.
    EXPECT_EQ(ShowDlg->FReadoutText[RowMin][Channels::Temperature], "20");
    EXPECT_EQ(ShowDlg->FReadoutText[RowMax][Channels::Temperature], "219");
    ShowDlg->grab(); // the marker lines and strips paint without touching samples

    // Saved again as they were stored.
    ShowDlg->FModified = true;
    answers->Queue(Msg::Yes);
    ASSERT_TRUE(ShowDlg->ConfirmDiscard());
    const QByteArray saved = RunBytes::Read(path);
    ASSERT_EQ(saved.size(), 1024 + 1600 + 60);
    EXPECT_EQ(RunBytes::Int32At(saved, 1024 + 1600), -5);
    EXPECT_EQ(RunBytes::Int32At(saved, 1024 + 1630), 5000);
}

} // namespace
