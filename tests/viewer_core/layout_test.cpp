// The main window's layout formulas at two window sizes.
#include "viewer/core/Layout.h"

#include <gtest/gtest.h>

namespace {

Layout::TInput Input(int w, int h, int textHeight)
{
    Layout::TInput in;
    in.Width = w;
    in.Height = h;
    in.ToolBarHeight = 50;
    in.TextHeight = textHeight;
    in.ThrottleLabelWidth = 40;
    in.CommentLabelWidth = 44;
    in.DriverLabelWidth = 30;
    in.CaptionHeight = 14;
    in.TotalLabelHeight = 14;
    in.MarkerRightLabelWidth = 8;
    in.ScrollBarWidth = 16;
    in.ButtonWidths.fill(50);
    in.ButtonWidths[4] = 62;
    in.BannerWidth = 200;
    in.ButtonPanelHeight = 48;
    return in;
}

TEST(Layout, LargeWindowWithGridThatGrows)
{
    Layout::TInput in = Input(1004, 700, 12);
    in.ScrollBoxFrame = 2;
    Layout::TOutput o = Layout::Compute(in);
    EXPECT_EQ(o.FullData, QRect(0, 62, 1004, 97));
    EXPECT_EQ(o.FullScale, QRect(40, 159, 944, 20));
    EXPECT_EQ(o.SectionsPanel, QRect(648, 191, 336, 368));
    EXPECT_EQ(o.ZoomData[0], QRect(0, 191, 658, 92));
    EXPECT_EQ(o.ZoomData[3], QRect(0, 467, 658, 92));
    EXPECT_EQ(o.DetailScale, QRect(40, 559, 598, 20));
    EXPECT_EQ(o.DataPanelEx, QRect(40, 585, 944, 110));

    // Fewer than two markers: the paint box fills the scroll box.
    EXPECT_EQ(o.ScrollBox, QRect(0, 27, 336, 325));
    EXPECT_EQ(o.LapRowHeight, 18);
    EXPECT_EQ(o.PaintBox, QRect(1, 0, 331, 319));
    EXPECT_EQ(o.LapColumnWidth, 47);
    EXPECT_EQ(o.LapNumberWidth, 31);
    EXPECT_EQ(o.HeaderPanels[0], QRect(1, 1, 31, 26));
    EXPECT_EQ(o.HeaderPanels[1], QRect(32, 1, 47, 26));
    EXPECT_EQ(o.HeaderPanels[6], QRect(267, 1, 47, 26));
    EXPECT_EQ(o.TotalPanels[0], QRect(1, 352, 31, 15));
    EXPECT_EQ(o.TotalPanels[6], QRect(267, 352, 47, 15));

    // 392 = 7 x 56 and 108 = 6 x 18: one pixel more each, the cell sizes stay.
    EXPECT_EQ(o.PaintBox2, QRect(40, 1, 393, 109));
    EXPECT_EQ(o.ReadoutColWidth, 56);
    EXPECT_EQ(o.ReadoutRowHeight, 18);
    EXPECT_EQ(o.MarkerLeftPB, QRect(10, 2, 12, 106));
    EXPECT_EQ(o.MarkerRightPB, QRect(443, 2, 12, 106));
    EXPECT_EQ(o.MarkerRightL, QPoint(457, 2));
    EXPECT_EQ(o.InfoWidth, 444);
    EXPECT_EQ(o.InfoLeft, 490);
    EXPECT_EQ(o.InfoRowTop[0], 4);
    EXPECT_EQ(o.InfoRowTop[5], 94);
    EXPECT_EQ(o.LeftValueLeft, 541);
    EXPECT_EQ(o.ValueWidth, 163);
    EXPECT_EQ(o.CommentValueWidth, 375);
    EXPECT_EQ(o.RightCaptionLeft, 712);
    EXPECT_EQ(o.RightValueLeft, 749);
    EXPECT_EQ(o.VertLines[0], QRect(485, 1, 2, 109));
    EXPECT_EQ(o.VertLines[2], QRect(707, 1, 2, 94));
    EXPECT_EQ(o.HorizLines[0], QRect(486, 20, 943, 2));
    EXPECT_EQ(o.HorizLines[4], QRect(486, 92, 943, 2));

    const int lefts[] = {40, 92, 144, 219, 271, 335, 387, 439, 514, 566, 618};
    for (int k = 0; k < Layout::Buttons; ++k)
        EXPECT_EQ(o.ButtonLefts[std::size_t(k)], lefts[k]) << k;
    EXPECT_EQ(o.StripBitmap, QSize(1004, 12));
    EXPECT_EQ(o.AdPB, QRect(784, 0, 200, 48));
    EXPECT_EQ(Layout::MinimumSize(o.LapRowHeight, 60, 668), QSize(773, 450));

    // Five markers: one row per lap, scrolled in place.
    in.MarkerCount = 5;
    in.ScrollPosition = 10;
    in.ScrollBarShown = true;
    o = Layout::Compute(in);
    EXPECT_EQ(o.PaintBox, QRect(1, -10, 315, 70));
    EXPECT_EQ(o.LapColumnWidth, 45);
}

TEST(Layout, SmallWindowWithGridThatStays)
{
    Layout::TOutput o = Layout::Compute(Input(800, 600, 14));
    EXPECT_EQ(o.FullData, QRect(0, 64, 800, 82));
    EXPECT_EQ(o.FullScale, QRect(40, 146, 740, 20));
    EXPECT_EQ(o.SectionsPanel, QRect(444, 180, 336, 264));
    EXPECT_EQ(o.ZoomData[1], QRect(0, 246, 454, 66));
    EXPECT_EQ(o.DetailScale, QRect(40, 444, 394, 20));
    EXPECT_EQ(o.DataPanelEx, QRect(40, 470, 740, 126));
    EXPECT_EQ(o.ScrollBox, QRect(0, 31, 336, 215));
    EXPECT_EQ(o.LapRowHeight, 21);
    EXPECT_EQ(o.PaintBox2, QRect(40, 1, 290, 124));
    EXPECT_EQ(o.ReadoutColWidth, 41);
    EXPECT_EQ(o.ReadoutRowHeight, 20);
}

} // namespace
