#pragma once
// The settings print-out's page: the logo, the title, the frequency graph at page width in
// print colours, the settings and read-outs in two columns beside the device's name, serial
// number and version, and a footer with the date and the settings file's name.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

class QPainter;

namespace SettingsPrintout {

// What the page shows, as the window holds it.
struct TPage {
    QString BreakFreqCaption, BreakFreq, BreakFreqUnit; // "Brake frequency:", " 500", "Hz"
    bool CLimitOn = false;
    QString CLimit, CLimitUnit; // "20", "A"
    QString BreakCaption, Break, PercentUnit; // "Brake:", "100", "%"
    QString AutoBreakCaption, AutoBreak; // captions as the check boxes show them, with "&"
    QString AutoRollCaption, AutoRoll;
    QString FullThrottleCaption, FullThrottle, MicrosUnit;
    QString NeutralCaption, Neutral;
    QString FullBreakCaption, FullBreak;
    QString UserCounterCaption, UserCounter;
    // The status bar's panels 1..3: device, "Serial number: ..." and "Version: ...".
    QString DevicePanel, SerialPanel, VersionPanel;
    QString Date;
    QString DataFileName;
};

// The page's measures in printer pixels: the unprintable offsets and the printable area, whose
// top left corner is the painter's origin.
struct TMeasures {
    int x0 = 0, y0 = 0;
    int W = 0, H = 0;
};

// Paints the graph with its top left at topLeft, one chart pixel becoming scale times its size
// on the printer, in print colours; returns the lower right corner. With measureOnly it paints
// nothing and returns where the corner would be.
using TGraphPrint = std::function<QPoint(QPainter& printer, const QPoint& topLeft, double scale, bool measureOnly)>;

// How many times the logo is enlarged: two text lines high, in whole steps (0 prints none).
int LogoFactor(int lineHeight, int logoHeight);

// Paints the page; the font is the window's.
void PrintPage(QPainter& p, const TMeasures& m, const QFont& windowFont, const QImage& logo, const TPage& page,
               const TGraphPrint& graph);

} // namespace SettingsPrintout
