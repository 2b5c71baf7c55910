#include "viewer/core/Layout.h"

namespace Layout {
namespace {
int Bottom(const QRect& r) { return r.top() + r.height(); }
int Right(const QRect& r) { return r.left() + r.width(); }
} // namespace

TOutput Compute(const TInput& in)
{
    TOutput o;
    const int W = in.Width, H = in.Height, T = in.ToolBarHeight, h = in.TextHeight;
    const int L = LeftRim, R = RightRim;

    o.FullData = QRect(0, T + h, W, int(0.15 * (H - T - 1)));
    o.FullScale = QRect(L, Bottom(o.FullData), o.FullData.width() - L - R, ScaleHeight);
    const int P = int((1.5 * h + 2) * 4 + 2 * h + 6);
    const int Y = h + Bottom(o.FullScale);
    const int D = (H - Y - P - ScaleHeight - 10) / 4;
    const int S = 7 * in.ThrottleLabelWidth + 56;
    o.SectionsPanel = QRect(W - R - S, Y, S, 4 * D);
    for (int k = 0; k < 4; ++k)
        o.ZoomData[std::size_t(k)] = QRect(0, Y + k * D, W - S - 10, D);
    const QRect& z4 = o.ZoomData[3];
    o.DetailScale = QRect(L, Bottom(z4), z4.width() - L - R, ScaleHeight);
    o.DataPanelEx = QRect(L, Y + 4 * D + BottomRim + ScaleHeight + 5, W - L - R, P);

    // Lap table.
    const int Sw = S, Sh = 4 * D;
    o.ScrollBox = QRect(0, 2 * h + 3, Sw, int(Sh - 1.5 * (2 * h + 3) - 2));
    o.LapRowHeight = int(1.5 * h);
    const int clientW = o.ScrollBox.width() - 2 * in.ScrollBoxFrame - (in.ScrollBarShown ? in.ScrollBarWidth : 0);
    const int clientH = o.ScrollBox.height() - 2 * in.ScrollBoxFrame;
    if (in.MarkerCount >= 2)
        o.PaintBox = QRect(1, -in.ScrollPosition, clientW - 1, (in.MarkerCount - 1) * o.LapRowHeight - 2);
    else
        o.PaintBox = QRect(1, 0, clientW - 1, clientH - 2);
    o.LapColumnWidth = o.PaintBox.width() / 7;
    o.LapNumberWidth = o.LapColumnWidth - in.ScrollBarWidth;
    const int headerH = o.ScrollBox.top() - 1;
    o.HeaderPanels[0] = QRect(1, 1, o.LapNumberWidth, headerH);
    for (int k = 1; k <= 6; ++k)
        o.HeaderPanels[std::size_t(k)] =
            QRect(o.LapNumberWidth + 1 + (k - 1) * o.LapColumnWidth, 1, o.LapColumnWidth, headerH);
    for (int k = 0; k < 7; ++k) {
        const QRect& hp = o.HeaderPanels[std::size_t(k)];
        o.TotalPanels[std::size_t(k)] = QRect(hp.left(), Bottom(o.ScrollBox), hp.width(), h + 3);
    }

    // Read-out grid.
    const int Dw = o.DataPanelEx.width() - 2 * in.DataPanelFrame, Dh = o.DataPanelEx.height() - 2 * in.DataPanelFrame;
    o.PaintBox2 = QRect(40, 1, Dw / 2 - 80, Dh - 2);
    o.ReadoutColWidth = o.PaintBox2.width() / 7;
    if (o.PaintBox2.width() == 7 * o.ReadoutColWidth)
        o.PaintBox2.setWidth(o.PaintBox2.width() + 1);
    o.ReadoutRowHeight = o.PaintBox2.height() / 6;
    if (o.PaintBox2.height() == 6 * o.ReadoutRowHeight)
        o.PaintBox2.setHeight(o.PaintBox2.height() + 1);

    // Tool bar.
    int left = L;
    for (int k = 0; k < Buttons; ++k) {
        if (k > 0) {
            left = o.ButtonLefts[std::size_t(k - 1)] + in.ButtonWidths[std::size_t(k - 1)] + 2;
            if (k == 3 || k == 8) // Zoom, Options
                left += 23;
        }
        o.ButtonLefts[std::size_t(k)] = left;
    }
    o.StripBitmap = QSize(W, h);

    // Section marker boxes.
    o.MarkerLeftPB = QRect(10, 2, h, Dh - 4);
    o.MarkerRightPB = QRect(Right(o.PaintBox2) + 10, 2, h, Dh - 4);
    o.MarkerLeftL = QPoint(Right(o.MarkerLeftPB) + 2, o.MarkerLeftPB.top());
    o.MarkerRightL = QPoint(Right(o.MarkerRightPB) + 2, o.MarkerRightPB.top());

    // Run information.
    const int I = Dw - (o.MarkerRightL.x() + in.MarkerRightLabelWidth + 25) - 10;
    o.InfoWidth = I;
    o.InfoLeft = Dw - I - 10;
    for (int k = 0; k < 6; ++k)
        o.InfoRowTop[std::size_t(k)] =
            o.PaintBox2.top() + (o.ReadoutRowHeight - in.CaptionHeight) / 2 + 1 + k * o.ReadoutRowHeight;
    o.LeftValueLeft = o.InfoLeft + in.CommentLabelWidth + 7;
    o.ValueWidth = I / 2 - (in.CommentLabelWidth + 15);
    o.CommentValueWidth = I - (in.CommentLabelWidth + 25);
    o.RightCaptionLeft = o.InfoLeft + I / 2;
    o.RightValueLeft = o.RightCaptionLeft + in.DriverLabelWidth + 7;

    const int row0 = o.InfoRowTop[0];
    const int shortLine = row0 + in.CaptionHeight + 4 * o.ReadoutRowHeight + 4;
    o.VertLines[0] = QRect(o.InfoLeft - 3 - 2, 1, 2, Dh - 1);
    o.VertLines[1] = QRect(o.LeftValueLeft - 3 - 2, 1, 2, Dh - 1);
    o.VertLines[2] = QRect(o.RightCaptionLeft - 3 - 2, 1, 2, shortLine);
    o.VertLines[3] = QRect(o.RightValueLeft - 3 - 2, 1, 2, shortLine);
    for (int k = 1; k <= 5; ++k)
        o.HorizLines[std::size_t(k - 1)] =
            QRect(o.VertLines[0].left() + 1, row0 + in.CaptionHeight + 2 + (k - 1) * o.ReadoutRowHeight, Dw - 1, 2);

    o.AdPB = QRect(W - in.BannerWidth - R, 0, in.BannerWidth, in.ButtonPanelHeight);
    return o;
}

QSize MinimumSize(int lapRowHeight, int companyNameWidth, int quitRight)
{
    return QSize(RightRim + companyNameWidth + quitRight + 25, 25 * lapRowHeight);
}

} // namespace Layout
