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


using namespace ShowShared;

void TShowDlg::paintEvent(QPaintEvent*)
{
    // The marker strips sit directly above the overview and the first detail chart.
    QPainter p(this);
    p.drawImage(0, StripTop(ZoomData1), FStripBitmaps[0]);
    p.drawImage(0, StripTop(FullData), FStripBitmaps[1]);
}

int TShowDlg::StripTop(const TRChart* chart) const
{
    return chart->y() - FStripBitmaps[0].height();
}

int TShowDlg::ReadoutColumn(int Channel)
{
    return Channels::ReadoutColumn(Channel);
}

void TShowDlg::PaintBox2Paint(TPaintBox* sender)
{
    QPainter* canvas = PaintBox2->Canvas();
    if (!canvas)
        return;
    QPainter& p = *canvas;
    const int cw = FReadoutColWidth, rh = FReadoutRowHeight, H = PaintBox2->height();
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    for (int x : {0, cw, 7 * cw})
        p.drawLine(x, 0, x, H);
    for (int k = 2; k <= 6; ++k) {
        p.drawLine(k * cw, 0, k * cw, rh);
        p.drawLine(k * cw, 5 * rh, k * cw, H);
    }
    p.drawLine(0, rh, 7 * cw, rh);
    p.drawLine(0, 5 * rh, 7 * cw, 5 * rh);

    const QFontMetrics fm(p.font());
    const int ty = (rh - fm.height()) / 2 + 1;
    for (int c = 0; c < Channels::Count; ++c) {
        const int column = ReadoutColumn(c);
        if (column <= 0)
            continue;
        p.setPen(FChannelColor[std::size_t(c)]);
        const QString& name = FChannelName[std::size_t(c)];
        p.drawText((cw - fm.horizontalAdvance(name)) / 2 + column * cw, ty + fm.ascent(), name);
    }
    p.setPen(Qt::black);
    const char* const labels[] = {"Cursor", "Min", "Max", "Mean", "Total"};
    for (int k = 1; k <= 5; ++k)
        p.drawText(3, k * rh + ty + fm.ascent(), QString::fromLatin1(labels[k - 1]));
    for (int r = 0; r < ReadoutRows; ++r)
        PaintReadoutRowOn(p, r);
}

void TShowDlg::PaintReadoutRow(int Row)
{
    if (Row < 0 || Row >= ReadoutRows)
        return;
    if (QPainter* canvas = PaintBox2->Canvas()) {
        PaintReadoutRowOn(*canvas, Row);
        return;
    }
    // Outside a paint event: repaint the row's cells now.
    const int g = Row + 1;
    if (PaintBox2->isVisible())
        PaintBox2->repaint(QRect(FReadoutColWidth, g * FReadoutRowHeight, 6 * FReadoutColWidth + 1, FReadoutRowHeight + 1));
}

void TShowDlg::PaintReadoutRowOn(QPainter& p, int r)
{
    const int cw = FReadoutColWidth, rh = FReadoutRowHeight, g = r + 1;
    QColor back = GlobalDlg ? GlobalDlg->RowColors[std::size_t(r % 2)] : palette().color(QPalette::Button);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRect(QRect(QPoint(cw + 1, g * rh + 1), QPoint(7 * cw - 1, (g + 1) * rh - 1)));
    const QFontMetrics fm(p.font());
    const int ty = (rh - fm.height()) / 2 + 1;
    p.setPen(Qt::black);
    for (int c = 0; c < Channels::Count; ++c) {
        const int column = ReadoutColumn(c);
        if (column <= 0)
            continue;
        const QString& text = FReadoutText[std::size_t(r)][std::size_t(c)];
        p.drawText((column + 1) * cw - 3 - fm.horizontalAdvance(text), g * rh + ty + 1 + fm.ascent(), text);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    for (int k = 2; k <= 6; ++k)
        p.drawLine(k * cw, g * rh, k * cw, (g + 1) * rh);
}

void TShowDlg::DrawMarkers(TRChart* chart, QPainter& canvas, int top, int left, QImage* strip)
{
    const TMarkerList& sorted = *GlobalDlg->SortedMarkers;
    const int h = strip ? strip->height() : 0;
    const int r = h / 2;
    std::unique_ptr<QPainter> sp;
    if (strip)
        sp = std::make_unique<QPainter>(strip);
    for (int i = 0; i < sorted.Count(); ++i) {
        const TMarker& mk = *sorted[i];
        const int number = i + 1;
        const QColor colour = ColorFromBGR(number == FLeftMarker ? 0x008000u : number == FRightMarker ? 0x0000FFu : 0x000000u);
        const QPoint pixel = chart->R2M(1, mk.Position, chart->Scale1Y()->RangeLow());
        // The canvas starts at the plot area's top-left.
        const int mx = pixel.x() - left;
        canvas.setPen(QPen(colour, 1));
        canvas.drawLine(mx, -top, mx, pixel.y() - top);
        if (!sp)
            continue;
        const int cx = mx + left + chart->x();
        if (chart->x() + left <= cx && cx <= chart->x() + chart->width() - chart->RightRim()) {
            sp->setBrush(colour);
            if (mk.IsAnalysis())
                sp->setPen(QPen(ColorFromBGR(0x00FFFF), 2));
            else
                sp->setPen(QPen(palette().color(QPalette::Window), 1));
            sp->drawEllipse(QRect(QPoint(cx - r, 0), QPoint(cx + r - 1, h - 1)));
            sp->setBrush(Qt::NoBrush);
            sp->setPen(Qt::black);
            sp->setFont(font());
            sp->drawText(cx + r + 1, QFontMetrics(font()).ascent(), QString::number(number));
        }
    }
    if (strip)
        update(QRect(0, StripTop(chart), width(), h));
}

void TShowDlg::AddGraph(TRChart* chart, int layer, const TChartDataPtr& data, const QColor& colour)
{
    chart->SetActiveLayer(layer);
    chart->SetDataColor(colour);
    chart->AddSeries(data, 1, 1, 0);
}

void TShowDlg::ZoomData1DataRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left)
{
    QImage* strip = Sender == ZoomData1 ? &FStripBitmaps[0] : nullptr;
    if (strip)
        strip->fill(palette().color(QPalette::Window));
    DrawMarkers(Sender, Canvas, Top, Left, strip);
}

void TShowDlg::FullDataDataRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left)
{
    FStripBitmaps[1].fill(palette().color(QPalette::Window));
    const int count = GlobalDlg->SortedMarkers->Count();
    if (count == 0)
        MarkerLeftL->setText(QString());
    if (count < 2)
        MarkerRightL->setText(QString());
    DrawMarkers(Sender, Canvas, Top, Left, &FStripBitmaps[1]);
    MarkerLeftPB->update();
    MarkerRightPB->update();
}


void TShowDlg::FullDataScalesRendered(TRChart* Sender, QPainter&, int, int)
{
    FullScale->SetRange(FullData->Scale1X()->RangeLow() * Section::SamplePeriod,
                        FullData->Scale1X()->RangeHigh() * Section::SamplePeriod);
}

void TShowDlg::ZoomData4ScalesRendered(TRChart* Sender, QPainter&, int, int)
{
    DetailScale->SetRange(ZoomData4->Scale1X()->RangeLow() * Section::SamplePeriod,
                          ZoomData4->Scale1X()->RangeHigh() * Section::SamplePeriod);
}
