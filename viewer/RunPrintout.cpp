#include "viewer/RunPrintout.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "framework/ui/Application.h"
#include "framework/DateTime.h"
#include "runs/GlobalDlg.h"
#include "viewer/PrintJob.h"
#include "viewer/PrintLogo.h"
#include "viewer/Show.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kGreen = 0x008000, kRed = 0x0000FF;

// A chart in printing colours (white area and window, silver grid) without repainting the
// screen; its own colours and repainting come back at the end.
class TChartForPrint {
public:
    explicit TChartForPrint(TRChart* chart) : m_redraw(chart), m_colours(chart) {}

private:
    // Declared first: repainting goes off before the colours change and comes back after.
    struct TNoRedraw {
        explicit TNoRedraw(TRChart* chart) : m_chart(chart) { chart->SetAutoRedraw(false); }
        ~TNoRedraw() { m_chart->SetAutoRedraw(true); }
        TNoRedraw(const TNoRedraw&) = delete;
        TNoRedraw& operator=(const TNoRedraw&) = delete;
        TRChart* m_chart;
    } m_redraw;
    PrintJob::TPrintColours m_colours;
};

} // namespace

TRunPrintout::TRunPrintout(TShowDlg& window, QPainter& canvas, const Printing::DeviceCaps& caps)
    : W(window), C(canvas), FCaps(caps)
{
    C.setFont(PrintJob::PrinterFont(W.font()));
    th = C.fontMetrics().height();
    aw = C.fontMetrics().horizontalAdvance(QLatin1Char('A'));
}

void TRunPrintout::TextOut(int x, int y, const QString& text)
{
    C.drawText(x, y + C.fontMetrics().ascent(), text);
}

void TRunPrintout::TextRight(int right, int y, const QString& text)
{
    TextOut(right - Width(text), y, text);
}

void TRunPrintout::TextCentred(int left, int width, int y, const QString& text)
{
    TextOut(left + (width - Width(text)) / 2, y, text);
}

int TRunPrintout::Width(const QString& text) const
{
    return C.fontMetrics().horizontalAdvance(text);
}

void TRunPrintout::PrintPage()
{
    const QFont F = PrintJob::PrinterFont(W.font());
    C.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const int offX = FCaps.physicalOffsetX, offY = FCaps.physicalOffsetY;
    const int PW = FCaps.physicalWidth, PH = FCaps.physicalHeight;
    QFont big = F;
    big.setPointSizeF(F.pointSizeF() * 2);
    const int Hh = QFontMetrics(big, C.device()).height() + 5 * th;
    C.setFont(F);
    const double yScale = double(PH) / std::max(1, W.height());
    // A tall window gives its panel a small share of the page; the block keeps its rows'
    // height and the charts shrink instead.
    const int lowerBlock = LowerBlockHeight(int(W.DataPanelEx->height() * yScale));

    TRChart* const charts[4] = {W.ZoomData1, W.ZoomData2, W.ZoomData3, W.ZoomData4};
    // Printer pixels per screen pixel at scale 1: what a measuring print would have returned.
    const double ratio = double(C.device()->logicalDpiX()) / std::max(1, W.ZoomData1->logicalDpiX());
    double s = PW * 0.69 / std::max(1.0, std::round(W.ZoomData1->width() * ratio));
    // The charts, the time scale and the lower block with the date line under it must all fit
    // the printable height.
    double stack = 0;
    for (TRChart* c : charts)
        stack += c->height() * ratio;
    const double room = FCaps.vertRes - (Hh + offY) - (6 * th + lowerBlock);
    if (stack > 0 && stack * s > room)
        s = std::max(room, 1.0) / stack;
    FScale = s;

    int top = Hh + offY;
    FChartsTop = top;
    double xScale = 0;
    int XR = offX;
    const TMarkerList& markers = *GlobalDlg->SortedMarkers;
    for (TRChart* chart : charts) {
        TChartForPrint printing(chart);
        int x = offX;
        chart->CopyToOpenPrinter(C, x, top, false, s);
        XR = x;
        if (xScale == 0)
            xScale = double(x - offX) / std::max(1, chart->width());
        if (chart != W.ZoomData1)
            continue;
        const double low = chart->Scale1X()->RangeLow(), high = chart->Scale1X()->RangeHigh();
        for (int i = 0; i < markers.Count(); ++i) {
            const int position = markers[i]->Position;
            if (position < low || position > high)
                continue;
            const int mx = int(chart->R2M(1, position, 0).x() * xScale);
            const QColor colour = i == W.FLeftMarker - 1    ? ColorFromBGR(kGreen)
                                  : i == W.FRightMarker - 1 ? ColorFromBGR(kRed)
                                                            : QColor(Qt::black);
            C.setPen(QPen(colour, 1));
            C.setBrush(colour);
            C.drawEllipse(QRect(QPoint(mx + offX - th / 2, Hh + offY - th), QPoint(mx + offX + th / 2, Hh + offY)));
            C.setBrush(Qt::NoBrush);
            C.setPen(Qt::black);
            TextOut(int(mx + offX + th / 2 + 2.0 * xScale), Hh + offY - th, QString::number(i + 1));
        }
    }
    const int B = top;
    FChartsBottom = B;

    const int LRim = W.ZoomData1->LeftRim(), RRim = W.ZoomData1->RightRim();
    const int rW = int((FCaps.horzRes - offX) - LRim * xScale);

    // The time scale, stretched under the plot areas as a picture would be, but drawn as lines
    // and text so that it stays sharp.
    const QRect scaleTarget(int(LRim * xScale + offX), B, int(XR - (LRim + RRim) * xScale - offX), int(1.4 * th));
    if (W.DetailScale->width() > 0 && W.DetailScale->height() > 0 && scaleTarget.width() > 0) {
        const QColor background = W.DetailScale->BgColor();
        W.DetailScale->SetBgColor(Qt::white);
        C.save();
        C.translate(scaleTarget.topLeft());
        C.scale(double(scaleTarget.width()) / W.DetailScale->width(), double(scaleTarget.height()) / W.DetailScale->height());
        W.DetailScale->PaintTo(C, QRect(0, 0, W.DetailScale->width(), W.DetailScale->height()));
        C.restore();
        W.DetailScale->SetBgColor(background);
    }
    C.setFont(F);

    const int X = int(scaleTarget.width() + LRim * xScale + offX + Width(QStringLiteral("WW")));
    PrintLapTable({X, Hh + offY, offX + rW, B});
    FLowerBlock = {int(LRim * xScale), B + 3 * th, offX + rW, int(B + 3 * th + lowerBlock)};
    PrintTables(FLowerBlock);

    QImage logo = W.PrintLogoI->pixmap().toImage();
    if (logo.isNull())
        logo = PrintLogo::Wide();
    const QImage scaled = PrintJob::ScaledLogo(logo, th);
    if (!scaled.isNull())
        C.drawImage(int(offX + LRim * xScale), 3 * th + offY, scaled);

    C.setFont(F);
    C.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    TextRight(offX + rW, int(B + 5 * th + lowerBlock), FormatShortDate(DateTimeNow()));
}

int TRunPrintout::LowerBlockHeight(int scaledPanel) const
{
    // The run information's six rows at a pitch of one and a half text heights keep each row
    // clear of the lines between them; that height also keeps the read-out's Mean row above
    // the line over its Total row. Two pixels more for the inner boxes' inset from the frame.
    return std::max(scaledPanel, 9 * th + 2);
}

void TRunPrintout::PrintLapTable(const TBox& b)
{
    const int cw = int((b.R - b.L) * (1.0 / 7));
    const int rh = int(1.5 * th);
    C.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    C.setBrush(Qt::NoBrush);
    C.drawRect(QRect(QPoint(b.L, b.T), QPoint(b.R, b.B)));
    for (int y : {b.T + 2 * th, b.B - 2 * th})
        C.drawLine(b.L + 1, y, b.R - 2, y);
    for (int k = 1; k <= 6; ++k)
        C.drawLine(b.L + k * cw + 1, b.T + 1, b.L + k * cw + 1, b.B - 1);

    const QFont F = PrintJob::PrinterFont(W.font());
    C.setFont(F);
    C.setPen(Qt::black);
    const QLabel* first[7] = {W.LapL, W.TimeL, W.CapL, W.BreakL, W.RollL, W.ThrottleL, W.FullL};
    for (int k = 0; k < 7; ++k)
        TextCentred(b.L + k * cw, cw, b.T + th / 6, first[k]->text());
    QFont small = F;
    small.setPointSizeF(F.pointSizeF() - 2);
    C.setFont(small);
    const QLabel* second[6] = {W.Time2L, W.Cap2L, W.Break2L, W.Roll2L, W.Throttle2L, W.Full2L};
    for (int k = 1; k <= 6; ++k)
        TextCentred(b.L + k * cw, cw, b.T + th / 6 + th, second[k - 1]->text());
    C.setFont(F);
    if (W.FLapCount <= 0)
        return;

    // The screen's green and red marks of the best and worst laps are not printed.
    bool cut = false;
    for (int r = 0; r < W.FLapCount; ++r) {
        const int y = b.T + 2 * th + th / 6 + r * rh;
        if (y > b.B - 3 * th) {
            cut = true;
            break;
        }
        TextRight(b.L + cw - aw / 2, y, QString::number(r + 1));
        for (int slot = 1; slot <= 6; ++slot) {
            const QStringList* texts = W.FLapTexts[std::size_t(slot - 1)];
            if (texts && r < texts->size())
                TextRight(b.L + (slot + 1) * cw - aw / 2, y, texts->at(r));
        }
    }
    if (cut) {
        const int xa = int(b.L + 0.5 * aw);
        const int yb = b.B - 3 * th;
        const QPolygon triangle({QPoint(xa, yb), QPoint(xa + aw, yb), QPoint(int(xa + 0.5 * aw), int(yb + 0.75 * th))});
        C.setPen(QPen(Qt::black, 1));
        C.setBrush(Qt::black);
        C.drawPolygon(triangle);
        C.setBrush(Qt::NoBrush);
    }
    const int y = int(b.B - 1.5 * th);
    TextCentred(b.L, cw, y, W.GesamtL->text());
    const QLabel* totals[6] = {W.TotalTimeL, W.TotalCapL, W.TotalBreakL, W.TotalRollL, W.TotalThroL, W.TotalFullL};
    for (int slot = 1; slot <= 6; ++slot)
        TextRight(b.L + (slot + 1) * cw - aw / 2, y, totals[slot - 1]->text());
}

void TRunPrintout::PrintTables(const TBox& b)
{
    const int a = aw;
    C.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    C.setBrush(Qt::NoBrush);
    C.drawRect(QRect(QPoint(b.L, b.T), QPoint(b.R, b.B)));
    const int markers = GlobalDlg->SortedMarkers->Count();
    auto sectionMarker = [&](int shift, uint32_t colour, const QLabel* number) {
        const QColor c = ColorFromBGR(colour);
        C.setPen(QPen(c, 2));
        C.setBrush(c);
        C.drawEllipse(QRect(QPoint(b.L + a + shift, b.T + a), QPoint(b.L + 3 * a + shift, b.T + 3 * a)));
        C.drawLine(b.L + 2 * a + shift, b.T + 3 * a, b.L + 2 * a + shift, b.B - a);
        C.setBrush(Qt::NoBrush);
        C.setPen(Qt::black);
        TextOut(int(b.L + 3.5 * a) + shift, b.T + a + a / 2, number->text());
    };
    if (markers >= 1)
        sectionMarker(0, kGreen, W.MarkerLeftL);
    if (markers >= 2)
        sectionMarker((b.R - b.L) / 2, kRed, W.MarkerRightL);
    const int w99 = Width(QStringLiteral("99"));
    const int xr = int(b.L + 3.5 * a + w99);
    C.setPen(QPen(Qt::black, 2));
    PrintReadout({xr, b.T + 1, int(xr + (b.R - b.L) / 2 - 3.5 * a - w99), b.B - 1});
    PrintRunInfo({xr + (b.R - b.L) / 2 + 3 * a, b.T + 1, b.R, b.B - 1});
}

void TRunPrintout::PrintReadout(const TBox& b)
{
    const int cw = (b.R - b.L) / 7;
    const int rh = (b.B - b.T) / 5;
    C.setPen(QPen(Qt::black, 2));
    C.setBrush(Qt::NoBrush);
    C.setFont(PrintJob::PrinterFont(W.font()));
    for (int k = 0; k <= 7; ++k)
        C.drawLine(b.L + k * cw, b.T, b.L + k * cw, b.B);
    C.drawLine(b.L, int(b.T + 1.5 * th), b.R, int(b.T + 1.5 * th));
    C.drawLine(b.L, int(b.B - 1.5 * th), b.R, int(b.B - 1.5 * th));
    for (int c = 0; c < Channels::Count; ++c) {
        const int column = TShowDlg::ReadoutColumn(c);
        if (column < 1)
            continue;
        C.setPen(W.FChannelColor[std::size_t(c)]);
        TextCentred(b.L + column * cw, cw, b.T + th / 4, W.FChannelName[std::size_t(c)]);
    }
    C.setPen(Qt::black);
    const int y0 = int(b.T + 2.25 * th);
    const struct {
        const char* label;
        int row;
        int y;
    } rows[] = {{"Min", RowMin, y0}, {"Max", RowMax, y0 + rh}, {"Mean", RowMean, y0 + 2 * rh},
                {"Total", RowTotal, int(b.B - 1.25 * th)}};
    for (const auto& r : rows) {
        TextOut(b.L + aw, r.y, QString::fromLatin1(r.label));
        for (int c = 0; c < Channels::Count; ++c) {
            const int column = TShowDlg::ReadoutColumn(c);
            if (column >= 1)
                TextRight(b.L + (column + 1) * cw - aw, r.y, W.FReadoutText[std::size_t(r.row)][std::size_t(c)]);
        }
    }
}

void TRunPrintout::PrintRunInfo(const TBox& b)
{
    const int rh = (b.B - b.T) / 6;
    const int xm = b.L + (b.R - b.L) / 2;
    const int y0 = b.T + rh / 4 + th + (rh - th) / 2;
    C.setPen(QPen(Qt::black, 2));
    C.setBrush(Qt::NoBrush);
    C.setFont(PrintJob::PrinterFont(W.font()));
    const int commentW = Width(W.BemerkungL->text());
    const int driverW = Width(W.FahrerL->text());
    const int durationW = Width(W.DauerL->text());
    C.drawLine(b.L, b.T, b.L, b.B);
    C.drawLine(b.L + commentW + 2 * aw, b.T, b.L + commentW + 2 * aw, b.B);
    C.drawLine(xm, b.T, xm, y0 + 4 * rh);
    C.drawLine(xm + driverW + 2 * aw, b.T, xm + driverW + 2 * aw, y0 + 4 * rh);
    for (int k = 0; k <= 4; ++k)
        C.drawLine(b.L, y0 + k * rh, b.R, y0 + k * rh);

    C.setPen(Qt::black);
    const QLabel* left[6][2] = {{W.NameL, W.Name2L},   {W.FilenameL, W.Filename2L}, {W.DatumL, W.Datum2L},
                                {W.ZeitL, W.Zeit2L},   {W.DauerL, W.Dauer2L},       {W.BemerkungL, W.Bemerkung2L}};
    const QLabel* right[5][2] = {{W.StreckeL, W.Strecke2L}, {W.AutoL, W.Auto2L}, {W.FahrerL, W.Fahrer2L},
                                 {W.MotorL, W.Motor2L},     {W.AkkuL, W.Akku2L}};
    // A long value stops at the next column instead of running into it.
    auto clipped = [&](int x, int y, int limit, const QString& text) {
        C.save();
        C.setClipRect(QRect(QPoint(x, y), QPoint(std::max(x, limit), y + th)));
        TextOut(x, y, text);
        C.restore();
    };
    for (int k = 0; k < 6; ++k) {
        const int y = b.T + rh / 4 + k * rh;
        TextOut(b.L + aw, y, left[k][0]->text());
        clipped(b.L + commentW + 3 * aw, y, k < 5 ? xm - aw : b.R - aw, left[k][1]->text());
    }
    for (int k = 0; k < 5; ++k) {
        const int y = b.T + rh / 4 + k * rh;
        TextOut(xm + aw, y, right[k][0]->text());
        clipped(xm + durationW + 2 * aw, y, b.R - aw, right[k][1]->text());
    }
}
