#pragma once
// Reads back what a print-out put into a PDF file, with poppler-utils (scripts/install-deps):
// the page count, the words of a page with their boxes, and the page rendered as a picture,
// grey for checks of where lines and marks fall, or saved to build/tests/*.png so a developer
// can look at a print-out without a printer.
#include <QImage>
#include <QString>
#include <vector>

namespace PdfPages {

// 0 when the file is no PDF or pdfinfo is missing.
int Count(const QString& pdf);
// The text of one page (1-based), or of all pages for 0, laid out as on the page.
QString Text(const QString& pdf, int page = 0);
// A word of a page with its box in points from the sheet's top-left corner.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};
struct Page {
    double width = 0, height = 0; // points
    std::vector<Word> words;
};
// Every page with its words (pdftotext -bbox); empty when it failed.
std::vector<Page> Words(const QString& pdf);
// The page rendered in grey at the given resolution; a null image when pdftoppm failed.
QImage GreyImage(const QString& pdf, int page, int dpi);
// Saves the page as a PNG file at the given resolution; false when pdftoppm failed.
bool SaveImage(const QString& pdf, int page, const QString& png, int dpi = 60);

} // namespace PdfPages
