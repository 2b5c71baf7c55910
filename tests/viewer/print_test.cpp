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

TEST_F(PrintPicture, ALowPageShrinksTheChartsSoThatTheLowerBlockFits)
{
    LoadRun(1000, Laps(2, 400));
    ShowDlg->resize(1100, 500); // a wide, low window: charts at 69 % of the width would run off
    QApplication::processEvents();
    const Painted p = Paint();
    const QRect below(0, p.page.height() - 3, p.page.width(), 3);
    EXPECT_EQ(CountColour(p.page, below, Black), 0) << "nothing at the printable bottom edge";
    // The date line is the last thing on the page and it is there.
    const QRect dateBand(p.page.width() / 2, p.chartsBottom, p.page.width() / 2, p.page.height() - p.chartsBottom);
    EXPECT_GT(CountColour(p.page, dateBand, Black), 0);
}

} // namespace
