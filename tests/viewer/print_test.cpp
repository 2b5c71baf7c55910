// The run print-out of the main window: the print button's road through the print dialog into
// a PDF printer, read back with poppler-utils, and the page layout painted onto a picture whose
// colours show the markers, with one page image per case in the build folder
// (tests/kalvo-print-*.png).
#include "chart/RChart.h"
#include "framework/DateTime.h"
#include "framework/ui/Printer.h"
#include "runs/Global.h"
#include "viewer/RunPrintout.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/PdfPages.h"
#include "support/ViewerWindows.h"

namespace {

// Markers every `spacing` samples from sample 101 on.
std::vector<RunBytes::Marker> Laps(int markers, int spacing)
{
    std::vector<RunBytes::Marker> out;
    for (int i = 0; i < markers; ++i)
        out.push_back({101 + i * spacing, "M " + QByteArray::number(i + 1), 0});
    return out;
}

class Print : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    QString Pdf() const { return QDir(folder.path()).filePath(QStringLiteral("run.pdf")); }
    void LoadRun(int samples, const std::vector<RunBytes::Marker>& markers)
    {
        RunBytes::Texts texts;
        texts.comment = "Dry track, new tyres";
        Load(WriteRun("printed.zvr", RunBytes::Zvr(RunBytes::Ramp(samples), markers, 2, 1, texts)));
    }
    // The print button with a confirmed dialog; the page's text.
    QString PrintToPdf(Printing::ScopedPdfPrinting& seam)
    {
        seam.AnswerDialogs(true);
        QTest::mouseClick(ShowDlg->PrintB, Qt::LeftButton);
        EXPECT_EQ(PdfPages::Count(Pdf()), 1);
        return PdfPages::Text(Pdf(), 1);
    }
};

TEST_F(Print, ARunOfOneSampleOrNoneOpensNoDialog)
{
    Printing::ScopedPdfPrinting seam(Pdf());
    QTest::mouseClick(ShowDlg->PrintB, Qt::LeftButton); // the empty state
    ShowDlg->PrintBClick();
    LoadRun(1, {});
    ShowDlg->PrintBClick();
    EXPECT_EQ(seam.DialogCount(), 0);
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(Print, CancelPrintsNothingAndTheChosenPrinterIsKept)
{
    Printing::ScopedPdfPrinting seam(Pdf(), {"PDF Printer", "Office Laser"});
    LoadRun(1000, Laps(3, 300));
    TKalvoOptions& options = *GlobalDlg->Options;
    options.LastPrinter = "Office Laser";
    ASSERT_TRUE(options.Save());

    seam.AnswerDialogs(false, "PDF Printer");
    ShowDlg->PrintBClick();
    EXPECT_EQ(seam.PreselectedPrinter(), "Office Laser");
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(TKalvoOptions().LastPrinter, "Office Laser");

    options.LastPrinter = "Gone Printer";
    seam.AnswerDialogs(true, "Office Laser");
    ShowDlg->PrintBClick();
    EXPECT_EQ(seam.PreselectedPrinter(), "PDF Printer");
    EXPECT_EQ(TKalvoOptions().LastPrinter, "Office Laser");
    EXPECT_EQ(PdfPages::Count(Pdf()), 1);
}

TEST_F(Print, NoLapsPrintFrameAndHeadersWithoutTotals)
{
    Printing::ScopedPdfPrinting seam(Pdf());
    LoadRun(1000, {});
    const QString text = PrintToPdf(seam);
    for (const char* word : {"Lap", "Time", "Cap", "Brake", "Roll", "Throttle", "Full", "[Sec]", "[mAh]", "Min", "Max",
                             "Mean", "Name", "File", "Duration", "Comment", "Track", "Driver", "Accu", "Heat 3",
                             "printed.zvr", "Oval", "Mira", "Falcon", "19T", "NiMH 6", "Dry track, new tyres"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
    EXPECT_EQ(text.count("Total"), 1) << "the read-out's row only";
    EXPECT_TRUE(text.contains(FormatShortDate(DateTimeNow())));
    EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 1, QStringLiteral("kalvo-print-no-laps.png")));
}

TEST_F(Print, OneLapPrintsItsRowAndTheTotals)
{
    Printing::ScopedPdfPrinting seam(Pdf());
    LoadRun(1000, Laps(2, 600));
    ASSERT_EQ(ShowDlg->FLapCount, 1);
    const QString text = PrintToPdf(seam);
    EXPECT_EQ(text.count("Total"), 2);
    EXPECT_TRUE(text.contains(ShowDlg->FLapTexts[0]->at(0))) << "the lap's time";
    EXPECT_TRUE(text.contains(ShowDlg->TotalCapL->text()));
    EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 1, QStringLiteral("kalvo-print-one-lap.png")));
}

TEST_F(Print, ManyLapsStopEarlyWithTheCutMarkAndKeepTheTotals)
{
    Printing::ScopedPdfPrinting seam(Pdf());
    LoadRun(12000, Laps(61, 190));
    ASSERT_EQ(ShowDlg->FLapCount, 60);
    const QString text = PrintToPdf(seam);
    EXPECT_EQ(text.count("Total"), 2);
    // Lap numbers are printed from 1 up to where the table is cut.
    const std::vector<PdfPages::Page> pages = PdfPages::Words(Pdf());
    ASSERT_EQ(pages.size(), 1u);
    int highest = 0;
    for (const PdfPages::Word& w : pages[0].words) {
        bool number = false;
        const int n = w.text.toInt(&number);
        if (number && w.xMin > pages[0].width * 0.7)
            highest = std::max(highest, n);
    }
    EXPECT_GT(highest, 5);
    EXPECT_LT(highest, 60);
    EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 1, QStringLiteral("kalvo-print-many-laps.png")));
}

// The page painted onto a picture with the seam's printer measures, for the colours.
class PrintPicture : public Print {
protected:
    struct Painted {
        QImage page;
        int chartsTop = 0, chartsBottom = 0, th = 0;
    };
    Painted Paint()
    {
        Printing::ScopedPdfPrinting seam(Pdf());
        Printing::TPrinter printer;
        printer.Device().setPageOrientation(QPageLayout::Landscape);
        printer.Device().setResolution(150);
        const Printing::DeviceCaps caps = printer.Caps();
        Painted p;
        p.page = QImage(caps.horzRes, caps.vertRes, QImage::Format_RGB32);
        p.page.fill(Qt::white);
        p.page.setDotsPerMeterX(int(150 / 0.0254));
        p.page.setDotsPerMeterY(int(150 / 0.0254));
        QPainter canvas(&p.page);
        TRunPrintout layout(*ShowDlg, canvas, caps);
        layout.PrintPage();
        p.chartsTop = layout.ChartsTop();
        p.chartsBottom = layout.ChartsBottom();
        p.th = canvas.fontMetrics().height();
        return p;
    }
    static int CountColour(const QImage& image, const QRect& area, QRgb colour)
    {
        int n = 0;
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    static constexpr QRgb Green = qRgb(0, 128, 0), Red = qRgb(255, 0, 0), Black = qRgb(0, 0, 0);
};

TEST_F(PrintPicture, SectionSymbolsFollowTheMarkerCount)
{
    struct Case {
        const char* name;
        int markers;
        bool green, red;
    };
    const Case cases[] = {{"no marker", 0, false, false}, {"one marker", 1, true, false}, {"two markers", 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRun(1000, Laps(c.markers, 400));
        const Painted p = Paint();
        // The lower half of the lower block: below the read-out's coloured channel names, where
        // only the symbols' stems have colour.
        const int top = p.chartsBottom + 3 * p.th;
        const QRect lower(0, top + (p.page.height() - top) / 2, p.page.width(), (p.page.height() - top) / 2);
        EXPECT_EQ(CountColour(p.page, lower, Green) > 0, c.green);
        EXPECT_EQ(CountColour(p.page, lower, Red) > 0, c.red);
    }
}

TEST_F(PrintPicture, MarkerCirclesAboveTheChartsOnlyForMarkersInTheZoomWindow)
{
    LoadRun(3000, Laps(3, 1000)); // markers at 101, 1101, 2101
    ShowDlg->FLeftMarker = 1;
    ShowDlg->FRightMarker = 2;
    auto circles = [this] {
        const Painted p = Paint();
        // Above the charts, left of the lap table.
        const QRect band(0, p.chartsTop - p.th, int(p.page.width() * 0.65), p.th - 2);
        return std::array<bool, 3>{CountColour(p.page, band, Green) > 0, CountColour(p.page, band, Red) > 0,
                                   CountColour(p.page, band, Black) > 0};
    };
    EXPECT_EQ(circles(), (std::array<bool, 3>{true, true, true}));
    for (TRChart* c : ShowDlg->FDetailCharts)
        c->Scale1X()->SetRange(900, 2000); // only the red one's position
    EXPECT_EQ(circles(), (std::array<bool, 3>{false, true, true})) << "the red one and its number";
    for (TRChart* c : ShowDlg->FDetailCharts)
        c->Scale1X()->SetRange(2500, 2900);
    EXPECT_EQ(circles(), (std::array<bool, 3>{false, false, false}));
}

// The page printed into a PDF file from the window at a given size, read back as words and as
// a grey picture, with the lower block's frame and the printable area in points from the
// sheet's top left corner.
class PrintedPage : public Print {
protected:
    static constexpr int Dpi = 300;
    struct Printed {
        PdfPages::Page page;
        QImage grey; // at Dpi
        QRectF block, printable;
    };
    Printed PrintFrom(QSize window)
    {
        ShowDlg->resize(window);
        QApplication::processEvents();
        EXPECT_EQ(ShowDlg->size(), window);
        Printing::ScopedPdfPrinting seam(Pdf());
        Printing::DeviceCaps caps;
        TRunPrintout::TBox box{};
        {
            Printing::TPrinter printer;
            printer.Device().setPageOrientation(QPageLayout::Landscape);
            caps = printer.Caps();
            QPainter canvas;
            EXPECT_TRUE(canvas.begin(&printer.Device()));
            TRunPrintout layout(*ShowDlg, canvas, caps);
            layout.PrintPage();
            box = layout.LowerBlock();
        }
        Printed p;
        const std::vector<PdfPages::Page> pages = PdfPages::Words(Pdf());
        EXPECT_EQ(pages.size(), 1u);
        if (!pages.empty())
            p.page = pages[0];
        p.grey = PdfPages::GreyImage(Pdf(), 1, Dpi);
        EXPECT_FALSE(p.grey.isNull());
        // Painting starts at the printable area's corner.
        const double k = 72.0 / caps.logPixelsX;
        const QPointF origin(caps.physicalOffsetX * k, caps.physicalOffsetY * k);
        p.block = QRectF(origin + QPointF(box.L * k, box.T * k), origin + QPointF(box.R * k, box.B * k));
        p.printable = QRectF(origin, QSizeF(caps.horzRes * k, caps.vertRes * k));
        return p;
    }
    static bool Inside(const PdfPages::Word& w, const QRectF& r)
    {
        return r.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2));
    }
    static std::string Describe(const PdfPages::Word& w)
    {
        return QStringLiteral("\"%1\" at %2..%3").arg(w.text).arg(w.yMin, 0, 'f', 1).arg(w.yMax, 0, 'f', 1).toStdString();
    }
    // Straight lines drawn in the area, found in the picture as dark runs longer than any
    // letter: horizontal ones as (row, first column, last column), vertical ones as (column,
    // first row, last row), in picture pixels.
    struct Run {
        int at, from, to;
    };
    static void Lines(const QImage& grey, const QRect& area, int minLength, std::vector<Run>& across,
                      std::vector<Run>& down)
    {
        const QRect r = area.intersected(grey.rect());
        auto dark = [&](int x, int y) { return grey.constScanLine(y)[x] < 160; };
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right();) {
                int end = x;
                while (end <= r.right() && dark(end, y))
                    ++end;
                if (end - x >= minLength)
                    across.push_back({y, x, end - 1});
                x = std::max(end, x + 1);
            }
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom();) {
                int end = y;
                while (end <= r.bottom() && dark(x, end))
                    ++end;
                if (end - y >= minLength)
                    down.push_back({x, y, end - 1});
                y = std::max(end, y + 1);
            }
    }
};

TEST_F(PrintedPage, TheLowerBlockKeepsItsRowsApartAndClearOfItsLines)
{
    struct Case {
        const char* name;
        QSize window;
    };
    const Case cases[] = {{"a tall window", {1600, 1000}}, {"the smallest window", {898, 687}}};
    LoadRun(1000, Laps(2, 400));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printed p = PrintFrom(c.window);
        EXPECT_LE(p.block.bottom(), p.printable.bottom());
        std::vector<PdfPages::Word> words;
        for (const PdfPages::Word& w : p.page.words)
            if (Inside(w, p.block))
                words.push_back(w);
        const QString text = [&] {
            QStringList all;
            for (const PdfPages::Word& w : words)
                all << w.text;
            return all.join(' ');
        }();
        for (const char* word : {"Min", "Max", "Mean", "Total", "Name", "Comment", "Accu", "Dry"})
            EXPECT_TRUE(text.contains(QLatin1String(word))) << word;

        // Two texts one above the other are in one row or wholly apart.
        for (const PdfPages::Word& a : words)
            for (const PdfPages::Word& b : words) {
                const bool sameColumn = a.xMin < b.xMax && b.xMin < a.xMax;
                const bool sameRow = std::abs(a.yMin - b.yMin) < 0.5;
                if (&a < &b && sameColumn && !sameRow) {
                    EXPECT_TRUE(a.yMax <= b.yMin || b.yMax <= a.yMin) << Describe(a) << " and " << Describe(b);
                }
            }

        // No line of the block's tables runs through a text.
        const double px = Dpi / 72.0;
        const QRect area = QRectF(p.block.topLeft() * px, p.block.bottomRight() * px).toAlignedRect().adjusted(-2, -2, 2, 2);
        std::vector<Run> across, down;
        Lines(p.grey, area, int(0.3 * Dpi), across, down);
        EXPECT_GE(across.size(), 9u) << "the frame's two, the read-out's two and the run information's five";
        for (const PdfPages::Word& w : words) {
            const QRect box = QRectF(QPointF(w.xMin, w.yMin) * px, QPointF(w.xMax, w.yMax) * px).toRect().adjusted(1, 1, -1, -1);
            for (const Run& l : across)
                EXPECT_FALSE(l.at >= box.top() && l.at <= box.bottom() && l.from <= box.right() && l.to >= box.left())
                    << "a line at " << l.at / px << " pt through " << Describe(w);
            for (const Run& l : down)
                EXPECT_FALSE(l.at >= box.left() && l.at <= box.right() && l.from <= box.bottom() && l.to >= box.top())
                    << "an upright line through " << Describe(w);
        }
        EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 1, QStringLiteral("kalvo-print-%1x%2.png").arg(c.window.width()).arg(c.window.height())));
    }
}

TEST_F(PrintedPage, ALowPageShrinksTheChartsSoThatTheLowerBlockAndTheDateFit)
{
    LoadRun(1000, Laps(2, 400));
    // A wide, low window: charts at 69 % of the width would run off.
    const Printed p = PrintFrom({1100, 500});
    ASSERT_FALSE(p.page.words.empty());
    EXPECT_LT(p.block.bottom(), p.printable.bottom());
    // Nothing reaches the printable area's bottom edge.
    const double px = Dpi / 72.0;
    const int bottom = int(p.printable.bottom() * px);
    int dark = 0;
    for (int y = bottom - 3; y < bottom; ++y)
        for (int x = 0; x < p.grey.width(); ++x)
            dark += p.grey.constScanLine(y)[x] < 160;
    EXPECT_EQ(dark, 0);

    // The date is the page's last line: under the block, ending at its right edge, within the
    // printable area.
    const QStringList date = FormatShortDate(DateTimeNow()).split(' ', Qt::SkipEmptyParts);
    const PdfPages::Word* last = nullptr;
    for (const PdfPages::Word& w : p.page.words)
        if (!last || w.yMin > last->yMin)
            last = &w;
    QStringList line;
    double right = 0, top = last->yMin, low = last->yMax;
    for (const PdfPages::Word& w : p.page.words)
        if (std::abs(w.yMin - last->yMin) < 0.5) {
            line << w.text;
            right = std::max(right, w.xMax);
        }
    EXPECT_EQ(line.join(' ').toStdString(), date.join(' ').toStdString());
    EXPECT_GT(top, p.block.bottom());
    EXPECT_LT(top - p.block.bottom(), 3 * (low - top)) << "right under the block";
    EXPECT_NEAR(right, p.block.right(), 1.5);
    EXPECT_LE(low, p.printable.bottom());
}

} // namespace
