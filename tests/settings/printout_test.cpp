// The settings print-out through the print dialog into a PDF file, read back with pdftotext and
// rendered with pdftoppm (one page picture lands beside the test program).
#include "chart/RChart.h"
#include "framework/DateTime.h"
#include "framework/ui/Printer.h"
#include "settings/Main.h"
#include "settings/SettingsPrintout.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "settings/core/Options.h"
#include "support/SettingsWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>

namespace {

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page's lines with their runs of blanks made single.
QStringList Lines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

class SettingsPrintoutTest : public SettingsWindows {
protected:
    QString Pdf() const { return FolderPath(QStringLiteral("page.pdf")); }
    QStringList PrintedLines()
    {
        return Lines(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf(), QStringLiteral("-")}));
    }
    // A line that is the text, or that starts with it when it ends in "...".
    static bool Has(const QStringList& lines, QString text)
    {
        const bool prefix = text.endsWith(QStringLiteral("..."));
        if (prefix)
            text.chop(3);
        for (const QString& l : lines)
            if (prefix ? l.startsWith(text) : l == text)
                return true;
        return false;
    }
    Printing::ScopedPdfPrinting seam{FolderPath(QStringLiteral("page.pdf")), {QStringLiteral("Office Laser"),
                                                                             QStringLiteral("PDF Printer")}};
};

TEST_F(SettingsPrintoutTest, PrintsTheTableAndTheFooterNotConnected)
{
    window->PrintBClick();
    ASSERT_TRUE(QFile::exists(Pdf()));
    const QStringList lines = PrintedLines();
    const QString text = lines.join(QLatin1Char('\n'));
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(Has(lines, "Zandrel"));
    EXPECT_TRUE(Has(lines, "Brake frequency: 1000 Hz Device: No device."));
    EXPECT_TRUE(Has(lines, "Current limit: No limit Serial number: Version:"));
    EXPECT_TRUE(Has(lines, QString::fromUtf8("Brake: 100 % Full throttle: n/a \u00B5s")));
    EXPECT_TRUE(Has(lines, QString::fromUtf8("Auto brake 5 % Neutral: n/a \u00B5s")));
    EXPECT_TRUE(Has(lines, QString::fromUtf8("Auto roll 5 % Full brake: n/a \u00B5s")));
    EXPECT_TRUE(Has(lines, "User Counter: n/a"));
    // The graph's tick texts, the footer: file name on the left, date on the right.
    EXPECT_TRUE(Has(lines, "Frequency graph [Hz]..."));
    EXPECT_TRUE(Has(lines, "6930"));
    EXPECT_TRUE(lines.last().startsWith(window->FDataFileName)) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(FormatShortDate(DateTimeNow()))) << lines.last().toStdString();

    // The window is as it was.
    EXPECT_FALSE(window->FPrinting);
    EXPECT_EQ(window->FreqChart->RightRim(), 20);
    EXPECT_TRUE(window->FreqChart->AutoRedraw());
    EXPECT_EQ(window->StatusBar->PanelText(2), "Serial number:");

    // One page, at a readable resolution, beside the test program; no column number is
    // printed in green on the graph.
    const QString base = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("settings_printout_page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("75"),
                                         QStringLiteral("-singlefile"), Pdf(), base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height()); // portrait
    int green = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            green += c.green() > 100 && c.red() < 80 && c.blue() < 80;
            blue += c.blue() > 150 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_EQ(green, 0);
    EXPECT_GT(blue, 100); // the curve
}

TEST_F(SettingsPrintoutTest, PrintsTheSettingsInTheControls)
{
    window->CLimitCB->setChecked(true);
    window->CLimitE->setValue(55);
    window->AutoRollCB->setChecked(true);
    window->AutoRollE->setValue(12);
    window->StatusBar->SetPanelText(1, QStringLiteral("Dravelmont Z-100"));
    window->StatusBar->SetPanelText(2, QStringLiteral("Serial number: 4711"));
    window->StatusBar->SetPanelText(3, QStringLiteral("Version: 1.07"));
    window->PrintBClick();
    const QStringList lines = PrintedLines();
    SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(Has(lines, "Brake frequency: 1000 Hz Device: Dravelmont Z-100"));
    EXPECT_TRUE(Has(lines, "Current limit: 55 A Serial number: 4711 Version: 1.07"));
    EXPECT_TRUE(Has(lines, "Auto roll 12 %..."));
    EXPECT_EQ(window->StatusBar->PanelText(2), "Serial number: 4711");
}

TEST_F(SettingsPrintoutTest, TheConfirmedPrinterIsKeptAndACancelPrintsNothing)
{
    window->FOptions->FLastPrinter = QStringLiteral("PDF Printer");
    seam.AnswerDialogs(false);
    window->PrintBClick();
    EXPECT_EQ(seam.PreselectedPrinter(), "PDF Printer");
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(TZROptions().FLastPrinter.isEmpty()); // the file changes only after a confirmed dialog

    seam.AnswerDialogs(true, QStringLiteral("Office Laser"));
    window->PrintBClick();
    EXPECT_EQ(window->FOptions->FLastPrinter, "Office Laser");
    TZROptions reread;
    EXPECT_EQ(reread.FLastPrinter, "Office Laser");
    ASSERT_TRUE(QFile::exists(Pdf()));
    const QStringList first = PrintedLines();

    // Printing twice gives the same page.
    seam.AnswerDialogs(true);
    window->PrintBClick();
    EXPECT_EQ(seam.PreselectedPrinter(), "Office Laser");
    EXPECT_EQ(PrintedLines(), first);
}

TEST(SettingsPrintoutLogo, TwoLinesHighInWholeSteps)
{
    struct Case { const char* name; int line, logo, factor; };
    const Case cases[] = {
        {"a line of half the logo prints it once", 25, 50, 1},
        {"a line just short of half prints none", 24, 50, 0},
        {"600 dpi", 77, 50, 3},
        {"no logo", 77, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsPrintout::LogoFactor(c.line, c.logo), c.factor);
    }
}

} // namespace
