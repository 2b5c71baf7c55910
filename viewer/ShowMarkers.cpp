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
#include "viewer/core/LapDetect.h"
#include "viewer/core/LapTable.h"
#include "viewer/core/SectionMarkers.h"
#include "viewer/MarkerMenu.h"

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
#include <QWheelEvent>
#include <QWidgetAction>

#include <algorithm>
#include <vector>


using namespace ShowShared;

namespace {

// The markers' positions in position order.
std::vector<int> SortedPositions()
{
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    std::vector<int> positions;
    positions.reserve(std::size_t(sorted.Count()));
    for (int i = 0; i < sorted.Count(); ++i)
        positions.push_back(sorted[i]->Position);
    return positions;
}

} // namespace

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
        const Section::TRange range = Section::Range(N, SortedPositions(), FLeftMarker, FRightMarker);

        if (Redraw) {
            const bool chosen[3] = {Temperature1->isChecked(), Power1->isChecked(), Impedance1->isChecked()};
            for (int layer = 1; layer <= 3; ++layer) {
                ZoomData1->SetLayerVisib(layer, chosen[layer - 1]);
                ZoomData1->ScaleY(layer)->SetVisible(chosen[layer - 1]);
            }
            // The four columns' envelopes side by side: the matrix is read once, not four times.
            std::vector<TSampleView> views;
            for (int c = 1; c <= 4; ++c)
                views.emplace_back(g.DataMatrix.Data() + (c - 1), N, std::ptrdiff_t(4 * sizeof(int32_t)));
            const std::vector<TChartDataPtr> columns = TChartData::CreateSideBySide(views);
            for (int c = 1; c <= 4; ++c) {
                if (WaitDlg) {
                    WaitDlg->TextL->setText(QStringLiteral("Processing ") + FChannelName[std::size_t(c - 1)] + QStringLiteral(" [") +
                                            FChannelUnit[std::size_t(c - 1)] + QStringLiteral("] ..."));
                    WaitDlg->repaint();
                }
                // One polyline per graph: from x = 0 at the first sample's value through (s, sample s).
                const QColor colour = FChannelColor[std::size_t(c - 1)];
                const TChartDataPtr& column = columns[std::size_t(c - 1)];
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

// ---- markers

namespace {

// Wheel turns that reach the window or the lap table's viewport go to the window's handler.
class TWheelRelay : public QObject {
public:
    TWheelRelay(TShowDlg* owner) : QObject(owner), m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A sideways turn is no vertical scroll.
        if (wheel->angleDelta().y() == 0 && wheel->angleDelta().x() != 0)
            return false;
        bool handled = false;
        m_owner->FormMouseWheel(watched, wheel->modifiers(), wheel->angleDelta().y(), wheel->position().toPoint(), handled);
        return handled;
    }

private:
    TShowDlg* m_owner;
};

constexpr uint32_t kLeftBoxColour = 0x008000, kRightBoxColour = 0x0000FF, kAnalysisRing = 0x00FFFF;

} // namespace

void TShowDlg::ConnectMarkers()
{
    connect(SetzeMarker1, &QAction::triggered, this, [this] { SetzeMarker1Click(SetzeMarker1); });
    connect(Setanalysemarker1, &QAction::triggered, this, [this] { Setanalysemarker1Click(Setanalysemarker1); });
    connect(LoescheMarker, &QMenu::aboutToShow, this, &TShowDlg::RebuildDeleteMenu);
    LoescheMarker->setEnabled(false);
    connect(MarkerSelectPU, &QMenu::triggered, this, &TShowDlg::SelectSectionMarker);
    for (TPaintBox* box : {MarkerLeftPB, MarkerRightPB})
        connect(box, &TPaintBox::MouseDown, this, &TShowDlg::MarkerLeftPBMouseDown);
    connect(MarkerLeftPB, &TPaintBox::Paint, this, &TShowDlg::MarkerLeftPBPaint);
    connect(MarkerRightPB, &TPaintBox::Paint, this, &TShowDlg::MarkerRightPBPaint);
    connect(PaintBox, &TPaintBox::Paint, this, &TShowDlg::PaintBoxPaint);
    connect(AnalyzeB, &QToolButton::clicked, this, &TShowDlg::AnalyzeBClick);
    auto* relay = new TWheelRelay(this);
    installEventFilter(relay);
    ScrollBox->viewport()->installEventFilter(relay);
}

void TShowDlg::SetzeMarker1Click(QObject*)
{
    AddMarker(FCursorSample, 0);
}

void TShowDlg::Setanalysemarker1Click(QObject*)
{
    AddMarker(FCursorSample, 1);
}

bool TShowDlg::AddMarker(int Position, char Kind, bool Recompute)
{
    TGlobalDlg& g = *GlobalDlg;
    if (Position < 1 || Position > g.DataMatrix.NrOfRows())
        return false;
    FModified = true;
    QString name;
    const int index = g.AddMarkerAuto(Position, name, Kind);
    AddMarkerMenuItem(Position, name);
    const SectionMarkers::TSection s =
        SectionMarkers::AfterAdd({FLeftMarker, FRightMarker}, g.SortedMarkers->Count(), index);
    FLeftMarker = s.Left;
    FRightMarker = s.Right;
    if (Recompute) {
        UpdateSection(false);
        BuildLapTable();
    }
    return true;
}

void TShowDlg::AddMarkerMenuItem(int, const QString&)
{
    // The entries follow the sorted list: they are laid out when the submenu opens, so a
    // detection of a thousand laps costs no menu work per marker.
    LoescheMarker->setEnabled(true);
    if (LoescheMarker->actions().isEmpty())
        RebuildDeleteMenu();
}

void TShowDlg::RebuildDeleteMenu()
{
    for (QAction* a : LoescheMarker->actions()) {
        LoescheMarker->removeAction(a);
        a->deleteLater();
    }
    const int count = GlobalDlg->SortedMarkers->Count();
    LoescheMarker->setEnabled(count > 0);
    if (count == 0)
        return;
    auto* action = new QWidgetAction(LoescheMarker);
    auto* grid = new TMarkerMenuGrid(count);
    grid->setFont(LoescheMarker->font());
    action->setDefaultWidget(grid);
    LoescheMarker->installEventFilter(grid);
    connect(grid, &TMarkerMenuGrid::Chosen, this, [this](int index) {
        LoescheMarker->hide();
        ContextPU->hide();
        LoescheMarkerClick(index);
    });
    LoescheMarker->addAction(action);
}

TMarkerMenuGrid* TShowDlg::LoescheMarkerGrid() const
{
    for (QAction* a : LoescheMarker->actions())
        if (auto* wa = qobject_cast<QWidgetAction*>(a))
            if (auto* grid = qobject_cast<TMarkerMenuGrid*>(wa->defaultWidget()))
                return grid;
    return nullptr;
}

void TShowDlg::LoescheMarkerClick(int Item)
{
    DeleteMarker(Item, true);
}

void TShowDlg::DeleteMarker(int Item, bool DeleteAnalysisMarkers, bool Recompute)
{
    TGlobalDlg& g = *GlobalDlg;
    const int before = g.SortedMarkers->Count();
    if (Item < 0 || Item > before || before == 0)
        return;
    FModified = true;
    SectionMarkers::TSection s{FLeftMarker, FRightMarker};
    if (Item < before) {
        g.DeleteSortedMarker(Item);
        s = SectionMarkers::AfterDelete(s, g.SortedMarkers->Count());
    } else {
        g.DeleteAllMarkers(!DeleteAnalysisMarkers);
        s = SectionMarkers::AfterDeleteAll(g.SortedMarkers->Count());
    }
    FLeftMarker = s.Left;
    FRightMarker = s.Right;
    // The panel that was clicked may still be handling its event: it goes later.
    if (g.SortedMarkers->Count() == 0)
        RebuildDeleteMenu();
    if (Recompute) {
        UpdateSection(false);
        BuildLapTable();
    }
}

void TShowDlg::MarkerLeftPBMouseDown(TPaintBox* Sender, Qt::MouseButton Button, int X, int Y)
{
    if (Button != Qt::RightButton)
        return;
    MarkerSelectPU->clear();
    const bool right = Sender == MarkerRightPB;
    for (int number : SectionMarkers::PopupNumbers(right, GlobalDlg->SortedMarkers->Count())) {
        QAction* a = MarkerSelectPU->addAction(QString::number(number));
        a->setData(right);
    }
    // With fewer than two markers there is nothing to choose: no empty frame pops up.
    if (!MarkerSelectPU->isEmpty())
        MarkerSelectPU->popup(Sender->mapToGlobal(QPoint(X, Y)));
}

void TShowDlg::SelectSectionMarker(QAction* Item)
{
    const int index = int(MarkerSelectPU->actions().indexOf(Item));
    if (index < 0)
        return;
    const SectionMarkers::TSection s =
        SectionMarkers::Select({FLeftMarker, FRightMarker}, Item->data().toBool(), index);
    FLeftMarker = s.Left;
    FRightMarker = s.Right;
    UpdateSection(false);
}

void TShowDlg::MarkerLeftPBPaint(TPaintBox*)
{
    PaintSectionBox(MarkerLeftPB, MarkerLeftL, FLeftMarker, 1, kLeftBoxColour);
}

void TShowDlg::MarkerRightPBPaint(TPaintBox*)
{
    PaintSectionBox(MarkerRightPB, MarkerRightL, FRightMarker, 2, kRightBoxColour);
}

void TShowDlg::PaintSectionBox(TPaintBox* box, QLabel* label, int number, int minimum, uint32_t colour)
{
    QPainter* canvas = box->Canvas();
    if (!canvas)
        return;
    QPainter& p = *canvas;
    const QColor panel = DataPanelEx->palette().color(QPalette::Window);
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    if (sorted.Count() < minimum) {
        p.fillRect(box->rect(), panel);
        return;
    }
    p.fillRect(box->rect(), ColorFromBGR(kSilver));
    const int W = box->width(), H = box->height();
    const TMarker& marker = *sorted[std::clamp(number, 1, sorted.Count()) - 1];
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(ColorFromBGR(colour));
    p.setPen(marker.IsAnalysis() ? QPen(ColorFromBGR(kAnalysisRing), 2) : QPen(panel, 1));
    p.drawEllipse(QRectF(1, 1, W - 2, W - 2));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ColorFromBGR(colour), 1));
    p.drawLine(W / 2, W - 1, W / 2, H);
    const QString text = QString::number(number);
    if (label->text() != text) {
        label->setText(text);
        label->adjustSize();
    }
}

void TShowDlg::GetSectionRange(int& First, int& Last) const
{
    const SectionMarkers::TRange r = SectionMarkers::GetSectionRange(
        SortedPositions(), GlobalDlg->DataMatrix.NrOfRows(), {FLeftMarker, FRightMarker});
    First = r.First;
    Last = r.Last;
}

// ---- lap table

void TShowDlg::ResetLapTable()
{
    FLapCount = 0;
    PaintBox->resize(PaintBox->width(), 0);
    for (QStringList* list : FLapTexts)
        list->clear();
    FLapTable = LapTable::TResult{};
    FLapMinText.fill(QString());
    FLapMaxText.fill(QString());
    PaintBox->update();
}

void TShowDlg::BuildLapTable()
{
    TGlobalDlg& g = *GlobalDlg;
    FLapTable = LapTable::Build(g.DataMatrix, SortedPositions(),
                                [&g](int first, int last, bool computeMean, double mean) {
                                    return g.Capacity(first, last, computeMean, mean);
                                });
    FLapCount = FLapTable.Count;
    for (int c = 0; c < LapTable::Columns; ++c) {
        *FLapTexts[std::size_t(c)] = FLapTable.Texts[std::size_t(c)];
        FLapMinText[std::size_t(c)] = FLapTable.MinText[std::size_t(c)];
        FLapMaxText[std::size_t(c)] = FLapTable.MaxText[std::size_t(c)];
    }
    const std::array<QLabel*, LapTable::Columns> totals = {TotalTimeL, TotalCapL, TotalBreakL,
                                                           TotalRollL, TotalThroL, TotalFullL};
    for (int c = 0; c < LapTable::Columns; ++c) {
        totals[std::size_t(c)]->setVisible(FLapTable.ShowTotals);
        totals[std::size_t(c)]->setText(FLapTable.Totals[std::size_t(c)]);
    }
    ScrollBox->verticalScrollBar()->setSingleStep(std::max(FLapRowHeight, 1));
    PaintBox->resize(PaintBox->width(), FLapCount * FLapRowHeight);
    PaintBox->update();
}

void TShowDlg::PaintBoxPaint(TPaintBox*)
{
    QPainter* canvas = PaintBox->Canvas();
    if (!canvas || FLapRowHeight <= 0)
        return;
    // Only the rows the scroll box shows need drawing; a long race has a thousand.
    const QRect clip = canvas->hasClipping() ? canvas->clipBoundingRect().toAlignedRect() : PaintBox->rect();
    const int first = std::max(0, clip.top() / FLapRowHeight - 1);
    const int last = std::min(FLapCount - 1, clip.bottom() / FLapRowHeight + 1);
    for (int row = first; row <= last; ++row)
        PaintLapRowOn(*canvas, row);
}

void TShowDlg::PaintLapRow(int Row)
{
    if (Row < 0 || Row >= FLapCount)
        return;
    if (QPainter* canvas = PaintBox->Canvas()) {
        PaintLapRowOn(*canvas, Row);
        return;
    }
    PaintBox->repaint(QRect(0, Row * FLapRowHeight, PaintBox->width(), FLapRowHeight + 2));
}

void TShowDlg::PaintLapRowOn(QPainter& p, int Row)
{
    const int h = FLapRowHeight, N = FLapNumberWidth, W = FLapColumnWidth;
    const QColor back = GlobalDlg->RowColors[std::size_t(Row % 2)];
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRect(QRect(QPoint(0, Row * h + 1), QPoint(PaintBox->width() - 1, (Row + 1) * h + 1)));
    p.setBrush(Qt::NoBrush);

    const QFontMetrics fm(p.font());
    const int t = (h - fm.height()) / 2 + 1;
    const int baseline = Row * h + t + fm.ascent();
    auto rightAligned = [&](const QString& text, int right, const QColor& colour) {
        p.setPen(colour);
        p.drawText(right - fm.horizontalAdvance(text), baseline, text);
    };
    rightAligned(QString::number(Row + 1), N - 5, Qt::black);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.drawLine(N - 2, Row * h, N - 2, (Row + 1) * h);
    for (int k = 1; k <= 5; ++k)
        p.drawLine(N + k * W - 2, Row * h, N + k * W - 2, (Row + 1) * h);
    for (std::size_t k = 0; k < LapTable::DrawingOrder.size(); ++k) {
        const LapTable::Column column = LapTable::DrawingOrder[k];
        if (Row >= FLapTable.Texts[column].size())
            continue;
        rightAligned(FLapTable.Texts[column][Row], N + LapTable::DrawingSlot[k] * W - 5,
                     ColorFromBGR(LapTable::CellColour(FLapTable, column, Row)));
    }
}

void TShowDlg::FormMouseWheel(QObject*, Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled)
{
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    if (WheelDelta >= 0) {
        if (bar->value() > 0)
            bar->setValue(bar->value() - bar->singleStep());
    } else if (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->singleStep());
    }
    Handled = true;
}

// ---- lap detection

void TShowDlg::AnalyzeBClick()
{
    TGlobalDlg& g = *GlobalDlg;
    const int R = g.DataMatrix.NrOfRows();
    if (R < 2)
        return;
    if (g.SortedMarkers->Count() > 0 &&
        Msg::Question(QStringLiteral("Lap analysis will replace all but analysis markers!\n\nContinue?"),
                      Msg::Buttons::YesNo, this) != Msg::Yes)
        return;
    THourglass hourglass;
    if (g.SortedMarkers->Count() > 0)
        DeleteMarker(g.SortedMarkers->Count(), false, false);

    const LapDetect::TColumn throttle{g.DataMatrix.Data() + 3, R, std::ptrdiff_t(g.DataMatrix.NrOfColumns())};
    LapDetect::TSettings settings;
    settings.Sensibility = g.Options->Sensibility;
    settings.MinLapTime = g.Options->MinLapTime;
    const LapDetect::TResult found = LapDetect::Detect(throttle, SortedPositions(), settings);
    for (int position : found.Positions)
        AddMarker(position, 0, false);
    FCursorSample = found.Last;
    UpdateSection(false);
    BuildLapTable();
}
