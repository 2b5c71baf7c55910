#include "framework/ui/Printer.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrinterTest : public ::testing::Test {
protected:
    QString pdf() const { return m_dir.filePath(QStringLiteral("out.pdf")); }
    QTemporaryDir m_dir;
};

TEST_F(PrinterTest, FindsPrintersByNameExactMatchFirst)
{
    Printing::ScopedPdfPrinting seam(pdf(), {"Office Laser", "label", "Label"});
    EXPECT_EQ(Printing::PrinterNames(), QStringList({"Office Laser", "label", "Label"}));
    struct Case { const char* name; const char* found; };
    const Case cases[] = {
        {"Office Laser", "Office Laser"}, {"office LASER", "Office Laser"}, {"Label", "Label"},
        {"label", "label"}, {"LABEL", "label"}, {"Office", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<QString> found = Printing::FindPrinter(QString::fromLatin1(c.name));
        if (c.found) {
            EXPECT_EQ(found, QString::fromLatin1(c.found)) << c.name;
        } else {
            EXPECT_FALSE(found.has_value()) << c.name;
        }
    }
}

TEST_F(PrinterTest, PreselectionAndDialogChooseTheCurrentPrinter)
{
    Printing::ScopedPdfPrinting seam(pdf(), {"Default One", "Office Laser"});
    Printing::TPrinter printer;
    EXPECT_EQ(printer.PrinterName(), "Default One");
    EXPECT_FALSE(printer.SetPrinterByName("Gone Printer"));
    EXPECT_EQ(printer.PrinterName(), "Default One");
    EXPECT_TRUE(printer.SetPrinterByName("office laser"));
    EXPECT_EQ(printer.PrinterName(), "Office Laser");

    seam.AnswerDialogs(false);
    EXPECT_FALSE(printer.ExecDialog());
    EXPECT_EQ(seam.PreselectedPrinter(), "Office Laser");
    EXPECT_EQ(printer.PrinterName(), "Office Laser");

    seam.AnswerDialogs(true, "Default One");
    EXPECT_TRUE(printer.ExecDialog());
    EXPECT_EQ(printer.PrinterName(), "Default One");
    seam.AnswerDialogs(true);
    EXPECT_TRUE(printer.ExecDialog());
    EXPECT_EQ(printer.PrinterName(), "Default One");
    EXPECT_EQ(seam.DialogCount(), 3);
}

TEST_F(PrinterTest, PrintOutsLandInThePdfFile)
{
    Printing::ScopedPdfPrinting seam(pdf());
    Printing::TPrinter printer;
    printer.Device().setDocName("Kalvo - test");
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer.Device()));
        painter.drawText(100, 100, "Page one");
        ASSERT_TRUE(printer.Device().newPage());
        painter.drawText(100, 100, "Page two");
    }
    QFile f(pdf());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page(?!s)")), 2);
}

TEST_F(PrinterTest, CapsDescribeSheetAndPrintableAreaInTheOrientation)
{
    Printing::ScopedPdfPrinting seam(pdf());
    Printing::TPrinter printer;
    printer.Device().setPageOrientation(QPageLayout::Portrait);
    const Printing::DeviceCaps p = printer.Caps();
    EXPECT_EQ(p.logPixelsX, printer.Device().resolution());
    EXPECT_GT(p.physicalOffsetX, 0);
    EXPECT_GT(p.physicalOffsetY, 0);
    EXPECT_LT(p.physicalWidth, p.physicalHeight);
    EXPECT_NEAR(p.horzRes + 2 * p.physicalOffsetX, p.physicalWidth, 2);
    EXPECT_NEAR(p.vertRes + 2 * p.physicalOffsetY, p.physicalHeight, 2);
    // The painter works in the printable area.
    EXPECT_EQ(printer.Device().width(), p.horzRes);

    printer.Device().setPageOrientation(QPageLayout::Landscape);
    const Printing::DeviceCaps l = printer.Caps();
    EXPECT_EQ(l.physicalWidth, p.physicalHeight);
    EXPECT_EQ(l.physicalHeight, p.physicalWidth);
    EXPECT_GT(l.horzRes, l.vertRes);
}

TEST_F(PrinterTest, AnInnerSeamHandsBackToTheOuterOne)
{
    Printing::ScopedPdfPrinting outer(pdf(), {"Outer"});
    {
        Printing::ScopedPdfPrinting inner(m_dir.filePath("inner.pdf"), {"Inner"});
        EXPECT_EQ(Printing::PrinterNames(), QStringList({"Inner"}));
    }
    EXPECT_EQ(Printing::PrinterNames(), QStringList({"Outer"}));
    Printing::TPrinter printer;
    EXPECT_EQ(printer.Device().outputFileName(), pdf());
}

} // namespace
