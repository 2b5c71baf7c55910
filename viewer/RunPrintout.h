#pragma once
// The run print-out: one landscape page with the main window's four detail charts as zoomed,
// the section markers above them, the time scale, the lap table beside them and the block of
// section markers, read-outs and run information below, everything taken from the window.
#include "framework/ui/Printer.h"

class QPainter;
class TShowDlg;

class TRunPrintout {
public:
    // Page rectangles as left, top, right, bottom.
    struct TBox {
        int L, T, R, B;
    };

    TRunPrintout(TShowDlg& window, QPainter& canvas, const Printing::DeviceCaps& caps);

    // The whole page. The chart scale follows from the page and screen resolutions, shrunk
    // where needed so that the charts and the lower block fit the printable height.
    void PrintPage();

    void PrintLapTable(const TBox& box);
    // The section markers and the frame of the lower block; calls PrintReadout and PrintRunInfo.
    void PrintTables(const TBox& box);
    void PrintReadout(const TBox& box);
    void PrintRunInfo(const TBox& box);

    // After PrintPage: the chart scale used, the top and bottom of the chart stack and the
    // lower block's frame.
    double ChartScale() const { return FScale; }
    int ChartsTop() const { return FChartsTop; }
    int ChartsBottom() const { return FChartsBottom; }
    TBox LowerBlock() const { return FLowerBlock; }

    // The lower block's height: the window's panel scaled to the page, but never less than its
    // rows need.
    int LowerBlockHeight(int scaledPanel) const;

private:
    void TextOut(int x, int y, const QString& text);
    void TextRight(int right, int y, const QString& text);
    void TextCentred(int left, int width, int y, const QString& text);
    int Width(const QString& text) const;

    TShowDlg& W;
    QPainter& C;
    Printing::DeviceCaps FCaps;
    int th = 0; // text height of "A" in the window's font on the printer
    int aw = 0; // its width
    double FScale = 0;
    int FChartsTop = 0;
    int FChartsBottom = 0;
    TBox FLowerBlock{0, 0, 0, 0};
};
