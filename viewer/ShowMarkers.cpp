#include "viewer/Show.h"
#include "viewer/ShowParts.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "framework/Ansi.h"
#include "framework/Application.h"
#include "framework/Formats.h"
#include "framework/MessageBox.h"
#include "runs/Global.h"
#include "runs/KalvoFile.h"
#include "runs/KalvoFileInfo.h"
#include "viewer/Histo.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Info.h"
#include "viewer/Load.h"
#include "viewer/PaintBox.h"
#include "viewer/Save.h"
#include "devicelink/Splash.h"
#include "devicelink/Wait.h"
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


using namespace ShowParts;

void TShowDlg::UpdateSection(bool Redraw)
{
    TGlobalDlg& g = *GlobalDlg;
    const int N = g.DataMatrix.NrOfRows();
    std::array<TRChart*, 5> charts = {FullData, ZoomData1, ZoomData2, ZoomData3, ZoomData4};
    auto release = [&] {
        if (WaitDlg && WaitDlg->isVisible())
            WaitDlg->hide();
        for (TRChart* c : charts) {
            c->SetSuppressPaint(false);
            c->ShowGraf();
        }
    };
    if (N < 2) {
        release();
        for (int r = 1; r <= 4; ++r)
            PaintReadoutRow(r);
        return;
    }
    try {
        for (TRChart* c : charts)
            c->SetSuppressPaint(true);
        if (Redraw && WaitDlg) {
            WaitDlg->ProgressBar->setRange(0, 4);
            WaitDlg->ProgressBar->setValue(0);
            WaitDlg->TextL->setText(QString());
            WaitDlg->show();
        }
        std::vector<int> positions;
        positions.reserve(std::size_t(g.SortedMarkers->Count()));
        for (int i = 0; i < g.SortedMarkers->Count(); ++i)
            positions.push_back(g.SortedMarkers->Items(i)->Position);
        const Section::TRange range = Section::Range(N, positions, FLeftMarker, FRightMarker);

        if (Redraw) {
            const bool chosen[3] = {Temperature1->isChecked(), Power1->isChecked(), Impedance1->isChecked()};
            for (int layer = 1; layer <= 3; ++layer) {
                ZoomData1->SetLayerVisib(layer, chosen[layer - 1]);
                ZoomData1->ScaleY(layer)->SetVisible(chosen[layer - 1]);
            }
            for (int c = 1; c <= 4; ++c) {
                if (WaitDlg) {
                    WaitDlg->TextL->setText(QStringLiteral("Processing ") + FChannelName[std::size_t(c - 1)] + QStringLiteral(" [") +
                                            FChannelUnit[std::size_t(c - 1)] + QStringLiteral("] ..."));
                    WaitDlg->repaint();
                }
                // One polyline per graph: from x = 0 at the first sample's value through (s, sample s).
                const QColor colour = FChannelColor[std::size_t(c - 1)];
                const TChartDataPtr column = TChartData::Create(
                    TSampleView(g.DataMatrix.Data() + (c - 1), N, std::ptrdiff_t(4 * sizeof(int32_t))));
                if (c >= 2)
                    AddGraph(FullData, c, column, colour);
                AddGraph(FDetailCharts[std::size_t(c - 1)], 1, column, colour);
                if (c == 2)
                    AddGraph(ZoomData1, 2, TChartData::Create(TSampleView(g.PowerVec.Data(), std::min(N, g.PowerVec.NrOfElem()))),
                             FChannelColor[Channels::Power]);
                if (c == 3)
                    AddGraph(ZoomData1, 3, TChartData::Create(TSampleView(g.ImpVec.Data(), std::min(N, g.ImpVec.NrOfElem()))),
                             FChannelColor[Channels::Impedance]);
                FullData->SetRange(c, 0, FRangeLow[std::size_t(c - 1)], N, FRangeHigh[std::size_t(c - 1)]);
                FDetailCharts[std::size_t(c - 1)]->SetRange(1, 0, FRangeLow[std::size_t(c - 1)], N, FRangeHigh[std::size_t(c - 1)]);
                if (c == 1) {
                    ZoomData1->SetRange(2, 0, FRangeLow[4], N, FRangeHigh[4]);
                    ZoomData1->SetRange(3, 0, FRangeLow[5], N, FRangeHigh[5]);
                }
                if (WaitDlg)
                    WaitDlg->ProgressBar->setValue(c);
            }
        }
        Section::ComputeTexts(g.DataMatrix, g.PowerVec, g.ImpVec, range, FReadoutText);
        if (Redraw)
            ZoomData1->SetActiveLayer(Temperature1->isChecked() ? 1 : Power1->isChecked() ? 2 : 3);
    } catch (...) {
        release();
        throw;
    }
    release();
    for (int r = 1; r <= 4; ++r)
        PaintReadoutRow(r);
}

void TShowDlg::ResetLapTable()
{
    for (QStringList* list : FLapTexts)
        list->clear();
    FLapCount = 0;
    PaintBox->update();
}

void TShowDlg::BuildLapTable()
{
    PaintBox->update();
}

void TShowDlg::AddMarkerMenuItem(int Position, const QString& Name)
{
    LoescheMarker->addAction(Name)->setData(Position);
}

void TShowDlg::ConnectMarkers() {}
