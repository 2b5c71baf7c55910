#pragma once
// What every print-out of the viewer does before its first page: the last printer preselected,
// the orientation and job title set, the print dialog, and the confirmed printer remembered.
#include "framework/ui/Printer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

class QWidget;
class TRChart;

namespace PrintJob {

// [Printer] LastPrinter becomes current when it is installed; after a confirmed dialog the
// chosen printer's name is stored there and "Kalvo.ini" is written at once. The dialog
// proposes outputFile for printing to a file. False when the dialog was cancelled: nothing is
// printed and nothing is stored.
bool Choose(Printing::TPrinter& printer, QPageLayout::Orientation orientation, const QString& title,
            const QString& outputFile, QWidget* parent);

// The PDF file of a run's print-out: the run's name with ".pdf" beside the run, or in the home
// folder when the run's folder cannot be written (a vanished or read-only medium).
QString RunPdfFile(const QString& runFile);

// The window's font at the same point size on the printer, however the window's font was sized.
QFont PrinterFont(const QFont& windowFont);

// The logo scaled by the whole factor (2 x lineHeight) div its height; a null image when the
// factor is 0 (a logo higher than two lines is not printed).
QImage ScaledLogo(const QImage& logo, int lineHeight);

// A chart in printing colours (white plot area and window, silver grid) while the object lives;
// its own colours come back at the end.
class TPrintColours {
public:
    explicit TPrintColours(TRChart* chart);
    ~TPrintColours();
    TPrintColours(const TPrintColours&) = delete;
    TPrintColours& operator=(const TPrintColours&) = delete;

private:
    TRChart* m_chart;
    QColor m_area, m_grid, m_window;
};

} // namespace PrintJob
