#pragma once
// The main window's layout, computed from the window size and a few text measurements so it
// can be checked without a window. Every division truncates toward zero.
#include <QRect>
#include <array>

namespace Layout {

constexpr int LeftRim = 40;   // L: left rim of every chart
constexpr int RightRim = 20;  // R: right rim of every chart
constexpr int BottomRim = 1;  // B: bottom rim of the last detail chart
constexpr int ScaleHeight = 20;
constexpr int Buttons = 11;   // Load, Save, Import, Zoom, graph choice, Histo, Analyze, Print, Options, Info, Quit

struct TInput {
    int Width = 0, Height = 0;  // client area
    int ToolBarHeight = 0;      // T
    int TextHeight = 0;         // height of "A" in the window font
    int ThrottleLabelWidth = 0; // "Throttle"
    int CommentLabelWidth = 0;  // "Comment"
    int DriverLabelWidth = 0;   // "Driver"
    int CaptionHeight = 0;      // a caption label's height ("Temperature")
    int TotalLabelHeight = 0;   // the "Total" label's height
    int MarkerRightLabelWidth = 0;
    int ScrollBarWidth = 0;     // the system's vertical scroll bar
    int ScrollBoxFrame = 0;     // border of the lap table's scroll box, each side
    bool ScrollBarShown = false;
    int DataPanelFrame = 0;     // border of the read-out panel, each side
    int MarkerCount = 0;        // markers in the insertion-order list
    int ScrollPosition = 0;     // vertical position of the lap table's scroll box
    std::array<int, Buttons> ButtonWidths{};
    int BannerWidth = 0;
    int ButtonPanelHeight = 0;
};

struct TOutput {
    QRect FullData, FullScale, DataPanelEx, DetailScale, SectionsPanel;
    std::array<QRect, 4> ZoomData;
    // Lap table, relative to SectionsPanel / ScrollBox.
    QRect ScrollBox, PaintBox;
    int LapRowHeight = 0, LapColumnWidth = 0, LapNumberWidth = 0;
    std::array<QRect, 7> HeaderPanels; // Lap, Time, Cap, Brake, Roll, Throttle, Full
    std::array<QRect, 7> TotalPanels;  // Total, Time, Cap, Brake, Roll, Throttle, Full
    // Read-out grid and run information, relative to DataPanelEx.
    QRect PaintBox2;
    int ReadoutColWidth = 0, ReadoutRowHeight = 0;
    QRect MarkerLeftPB, MarkerRightPB;
    QPoint MarkerLeftL, MarkerRightL;
    int InfoWidth = 0;                // I
    int InfoLeft = 0;                 // x1, left caption column
    std::array<int, 6> InfoRowTop{};  // rows 0..5
    int LeftValueLeft = 0, ValueWidth = 0, CommentValueWidth = 0;
    int RightCaptionLeft = 0, RightValueLeft = 0;
    std::array<QRect, 4> VertLines;
    std::array<QRect, 5> HorizLines;
    // Tool bar, relative to the button panel.
    std::array<int, Buttons> ButtonLefts{};
    QSize StripBitmap;
    QRect AdPB;
};

TOutput Compute(const TInput& in);

// Smallest window: 25 lap rows high; the tool bar's right end, the company name and margins wide.
QSize MinimumSize(int lapRowHeight, int companyNameWidth, int quitRight);

} // namespace Layout
