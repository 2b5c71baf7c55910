#include "viewer/Show.h"
#include "viewer/ShowShared.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "framework/Ansi.h"
#include "framework/ui/Application.h"
#include "framework/Formats.h"
#include "framework/ui/MessageBox.h"
#include "runs/Global.h"
#include "runs/KalvoFile.h"
#include "runs/KalvoFileInfo.h"
#include "viewer/Histo.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Info.h"
#include "viewer/Load.h"
#include "viewer/PaintBox.h"
#include "viewer/Save.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"
#include "viewer/SetOptions.h"
#include "viewer/core/Layout.h"
#include "viewer/core/RunVectors.h"
#include "viewer/core/Section.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

TShowDlg* ShowDlg = nullptr;

using namespace ShowShared;

void TShowDlg::SplashTimerTimer()
{
    SplashTimer->stop();
    if (SplashDlg)
        SplashDlg->hide();
    AdTimer->start();
}

void TShowDlg::QuitBClick()
{
    close();
}

void TShowDlg::HistoBClick()
{
    if (GlobalDlg->DataMatrix.NrOfRows() >= 2 && HistoDlg)
        HistoDlg->exec();
}

void TShowDlg::InfoBClick()
{
    if (InfoDlg)
        InfoDlg->exec();
}

void TShowDlg::OptionsBClick()
{
    if (SetOptionsDlg)
        SetOptionsDlg->exec();
}


void TShowDlg::ShowRun()
{
    TGlobalDlg& g = *GlobalDlg;
    FullData->ClearGraf();
    for (TRChart* c : FDetailCharts)
        c->ClearGraf();
    for (int layer = 1; layer <= TRChart::MaxLayers; ++layer)
        FullData->SetRange(layer, 0, 0, 1000, 1);
    for (int k = 0; k < 4; ++k)
        FDetailCharts[std::size_t(k)]->SetRange(1, 0, FRangeLow[std::size_t(k)], 1, FRangeHigh[std::size_t(k)]);
    ZoomData1->SetRange(2, 0, FRangeLow[4], 1, FRangeHigh[4]);
    ZoomData1->SetRange(3, 0, FRangeLow[5], 1, FRangeHigh[5]);

    g.DataMatrix.Resize(4, 1);
    g.PowerVec.Resize(1);
    // No markers of the previous run may outlive it when this load fails.
    g.Markers->Clear();
    g.SortedMarkers->Clear();

    InitChannels();
    ResetLapTable();
    LoescheMarker->clear();
    ResetRunInfo();
    update();

    if (FRunFile) {
        if (WaitDlg) {
            WaitDlg->ProgressBar->setRange(0, 0);
            WaitDlg->ProgressBar->setValue(0);
            WaitDlg->TextL->setText(QStringLiteral("Reading data..."));
            WaitDlg->show();
        }
        FRunFile.reset();
    }
    FRunFile = std::make_unique<TKalvoFile>();

    if (!FRunFileName.isEmpty()) {
        const RunHeader* header = nullptr;
        const bool loaded = FRunFile->Load(FRunFileName);
        if (!loaded || !(header = FRunFile->Header.get()) || header->FormatId == -1 || header->Version > 2) {
            // The stay-on-top wait window would cover the message.
            if (WaitDlg && WaitDlg->isVisible())
                WaitDlg->hide();
            Msg::Error(QStringLiteral("Invalid or corrupt file!"), this);
            FRunFileName.clear();
        } else {
            TKalvoFileInfo& info = *FRunInfo;
            info.Name = Ansi::ReadField(header->Name);
            info.DateTime = header->DateTime;
            info.Duration = header->Duration;
            info.Track = Ansi::ReadField(header->Track);
            info.Driver = Ansi::ReadField(header->Driver);
            info.Car = Ansi::ReadField(header->Car);
            info.Motor = Ansi::ReadField(header->Motor);
            info.Accu = Ansi::ReadField(header->Accu);
            info.Comment = Ansi::ReadField(header->Comment);
            info.Valid = true;

            // The arrays were sized from the counts; never read past what they hold.
            const int n = std::clamp(header->SampleCount, 0, FRunFile->SampleCapacity());
            if (WaitDlg) {
                if (!WaitDlg->isVisible()) {
                    WaitDlg->ProgressBar->setValue(0);
                    WaitDlg->TextL->setText(QStringLiteral("Reading data..."));
                    WaitDlg->show();
                }
                WaitDlg->ProgressBar->setRange(0, n / 100);
                WaitDlg->repaint();
            }
            g.Markers->Clear();
            g.SortedMarkers->Clear();
            g.SetMarkerFileName(FRunFileName);
            RunVectors::Fill(reinterpret_cast<const uint8_t*>(FRunFile->Samples.get()), n, g.DataMatrix, g.PowerVec);
            g.ImpVec.Resize(n);
            if (WaitDlg)
                WaitDlg->ProgressBar->setValue(n / 100);
            g.ComputeImpedance();

            const int m = std::clamp(header->MarkerCount, 0, FRunFile->MarkerCapacity());
            for (int i = 0; i < m; ++i) {
                const MarkerRecord& r = FRunFile->Markers[std::size_t(i)];
                const QString name = Ansi::ReadField(r.Name);
                g.AddMarker(r.Position, name, header->Version >= 2 ? char(r.Kind) : char(0));
                AddMarkerMenuItem(r.Position, name);
            }
        }
    }

    LoescheMarker->setEnabled(!LoescheMarker->actions().isEmpty());
    if (WaitDlg && WaitDlg->isVisible())
        WaitDlg->hide();

    const int rows = g.DataMatrix.NrOfRows();
    const RunVectors::TZoomWindow zoom = RunVectors::InitialZoom(rows);
    FZoomFirst = zoom.First;
    FZoomLast = zoom.Last;
    ZoomB->setChecked(false);

    FCursorSample = -1;
    const RunVectors::TSectionMarkers sm = RunVectors::InitialSectionMarkers(g.Markers->Count());
    FLeftMarker = sm.Left;
    FRightMarker = sm.Right;

    ShowRunInfo();
    UpdateSection(true);
    ZoomBClick();

    FullScale->setVisible(rows > 1);
    DetailScale->setVisible(rows > 1);
    BuildLapTable();
    FModified = TGlobalDlg::IsLastImport(FileNamePart(FRunFileName));
    for (QToolButton* b : {SaveB, HistoB, PrintB, AnalyzeB, ZoomB, SelectGraphB})
        b->setEnabled(rows > 1);
}

void TShowDlg::LoadBClick()
{
    if (!ConfirmDiscard())
        return;
    if (!LoadDlg)
        return;
    if (LoadDlg->StartFolder.isEmpty())
        LoadDlg->StartFolder = ProgramFolder() + (GlobalDlg->DataFolderOK ? QStringLiteral("Data/") : QString());
    if (LoadDlg->exec() == QDialog::Accepted) {
        FRunFileName = LoadDlg->ChosenPath;
        ShowRun();
    }
}

void TShowDlg::ImportBClick()
{
    const int failed = ImportDialogs::Run(GlobalDlg->Options->UseUSB);
    if (failed != 0)
        return;
    FRunFileName = ProgramFolder() + (GlobalDlg->DataFolderOK ? QStringLiteral("Data/") : QString()) +
                   QStringLiteral("Last Import.zvr");
    FModified = true;
    ShowRun();
}

void TShowDlg::SaveBClick()
{
    if (GlobalDlg->DataMatrix.NrOfRows() <= 1 || !SaveDlg)
        return;
    SaveDlg->RunPath = FRunFileName;
    SaveDlg->StartFolder = FolderPart(FRunFileName);
    if (SaveDlg->exec() != QDialog::Accepted)
        return;
    FRunFileName = SaveDlg->ChosenPath();
    if (!SaveRun())
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    ShowRunInfo();
}

bool TShowDlg::SaveRun()
{
    return SaveRunTo(FRunFileName, true);
}

bool TShowDlg::SaveRunTo(const QString& path, bool fromDialog)
{
    THourglass hourglass;
    bool saved = false;
    if (FRunFile && FRunFile->Header) {
        TKalvoFileInfo& info = *FRunInfo;
        info.FileName = path;
        if (fromDialog && SaveDlg) {
            info.Track = SaveDlg->Track2E->text();
            info.Driver = SaveDlg->Driver2E->text();
            info.Car = SaveDlg->Car2E->text();
            info.Motor = SaveDlg->Motor2E->text();
            info.Accu = SaveDlg->Akku2E->text();
            info.Name = SaveDlg->Name2E->text();
            info.Comment = SaveDlg->Comment2E->text();
        }
        RunHeader& h = *FRunFile->Header;
        Ansi::WriteField(h.Name, info.Name);
        Ansi::WriteField(h.Track, info.Track);
        Ansi::WriteField(h.Driver, info.Driver);
        Ansi::WriteField(h.Car, info.Car);
        Ansi::WriteField(h.Motor, info.Motor);
        Ansi::WriteField(h.Accu, info.Accu);
        Ansi::WriteField(h.Comment, info.Comment);

        const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
        FRunFile->SetMarkerCount(sorted.Count());
        for (int i = 0; i < sorted.Count(); ++i) {
            const TMarker& mk = *sorted[i];
            MarkerRecord& r = FRunFile->Markers[std::size_t(i)];
            r.Position = mk.Position;
            Ansi::WriteField(r.Name, mk.Name);
            r.Kind = mk.Kind != 0 ? 1 : 0;
        }
        saved = FRunFile->Save(path);
        // A run kept under the import's name is still unsaved: the next import replaces it unasked.
        FModified = !saved || TGlobalDlg::IsLastImport(FileNamePart(path));
    }
    ShowRunInfo();
    return saved;
}

bool TShowDlg::ConfirmDiscard()
{
    if (!FModified)
        return true;
    const bool import = TGlobalDlg::IsLastImport(FileNamePart(FRunFileName));
    const int answer = Msg::Show(this,
                                 import ? QStringLiteral("The data and markers have not been saved!\n\nSave now?")
                                        : QStringLiteral("The markers have not been saved!\n\nSave now?"),
                                 QStringLiteral("Warning"), Msg::Icon::Question, Msg::Buttons::YesNoCancel);
    if (answer == Msg::No)
        return true;
    if (answer != Msg::Yes)
        return false;

    QString target = FRunFileName;
    const bool legacy = target.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    if (legacy)
        target = target.left(target.size() - 4) + QStringLiteral(".zvr");

    bool ran = false;
    bool saved = false;
    if (import) {
        if (!SaveDlg)
            return false;
        // The texts are read from the run's own file, wherever it is saved to.
        SaveDlg->RunPath = FRunFileName;
        SaveDlg->StartFolder = FolderPart(target);
        if (SaveDlg->exec() == QDialog::Accepted) {
            FRunFileName = SaveDlg->ChosenPath();
            saved = SaveRun();
            ran = true;
        }
    } else {
        // A legacy run becomes a ".zvr" beside it: never replace another run unasked.
        if (legacy && QFileInfo::exists(target) &&
            Msg::Show(this, QStringLiteral("The file \"%1\" already exists!\n\nReplace it?").arg(FileNamePart(target)),
                      QStringLiteral("Warning"), Msg::Icon::Question, Msg::Buttons::YesNo) != Msg::Yes)
            return false;
        saved = SaveRunTo(target, false);
        if (saved)
            FRunFileName = target;
        ShowRunInfo();
        ran = true;
    }
    if (ran && !saved)
        Msg::Error(QStringLiteral("Failure saving data!"), this);
    // A save the user asked for lets the window go on, even under the import's name.
    return saved || !FModified;
}

bool TShowDlg::FormCloseQuery()
{
    const bool canClose = ConfirmDiscard();
    if (canClose)
        FClosing = true;
    return canClose;
}

void TShowDlg::closeEvent(QCloseEvent* event)
{
    if (FClosing || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TShowDlg::ResetRunInfo()
{
    FRunInfo->Clear();
    ShowRunInfo();
}

void TShowDlg::ShowRunInfo()
{
    TKalvoFileInfo& info = *FRunInfo;
    if (info.Valid)
        info.FileName = GlobalDlg->DataMatrix.NrOfRows() > 1 ? FRunFileName : QString();
    Name2L->setText(info.Name);
    Filename2L->setText(FileNamePart(info.FileName));
    Datum2L->setText(info.DateString());
    Zeit2L->setText(info.TimeString());
    Dauer2L->setText(info.DurationString());
    Strecke2L->setText(info.Track);
    Auto2L->setText(info.Car);
    Fahrer2L->setText(info.Driver);
    Motor2L->setText(info.Motor);
    Akku2L->setText(info.Accu);
    Bemerkung2L->setText(info.Comment);
}

void TShowDlg::ConnectDialogs() {}
