// The info window's pages, keys, wheel and key tables against its widgets, and its key-table
// print-out read back from a PDF printer; pictures of both pages and of the first printed page
// go to the build folder (tests/kalvo-info-*.png).
#include "framework/ui/Printer.h"
#include "runs/Global.h"
#include "viewer/Info.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "support/PdfPages.h"
#include "tests/support/MakerShown.h"
#include "support/ViewerWindows.h"

namespace {

const QString kDots(255, QLatin1Char('.'));

class Info : public ViewerWindows {
protected:
    void SetUp() override
    {
        ViewerWindows::SetUp();
        SplashDlg->hide();
        dlg = InfoDlg;
    }
    void TearDown() override
    {
        if (dlg->isVisible())
            dlg->reject();
        ViewerWindows::TearDown();
    }
    void Open()
    {
        dlg->show();
        QApplication::setActiveWindow(dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : dlg, Qt::Key(key), mods);
    }
    void Wheel(int delta)
    {
        QWidget* at = dlg->KeysSB->viewport();
        const QPoint p = at->rect().center();
        QWheelEvent wheel(p, at->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(at, &wheel);
    }
    int ScrollPos() const { return dlg->KeysSB->verticalScrollBar()->value(); }
    QString Pdf() const { return QDir(folder.path()).filePath(QStringLiteral("info.pdf")); }

    TInfoDlg* dlg = nullptr;
};

TEST_F(Info, KeyTablesHoldTheirRowsWithDottedKeys)
{
    struct Case {
        const char* name;
        QTableWidget* grid;
        int rows;
    };
    const Case cases[] = {
        {"main screen", dlg->MainScreenG, 23}, {"histogram", dlg->HistogramG, 6}, {"load and save", dlg->LoadSaveG, 12},
        {"import", dlg->ImportG, 5},           {"options", dlg->OptionsG, 10},    {"info", dlg->InfoG, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.grid->rowCount(), c.rows);
        ASSERT_EQ(c.grid->columnCount(), 2);
        EXPECT_EQ(c.grid->item(0, 0)->text(), "Keys");
        EXPECT_EQ(c.grid->item(0, 1)->text(), "");
        int mouseRows = 0;
        for (int r = 1; r < c.rows; ++r) {
            const QString key = c.grid->item(r, 0)->text();
            if (key == "Mouse") {
                ++mouseRows;
                EXPECT_EQ(c.grid->item(r, 1)->text(), "");
            } else {
                EXPECT_TRUE(key.endsWith(kDots)) << key.toStdString();
                EXPECT_FALSE(c.grid->item(r, 1)->text().isEmpty()) << r;
            }
        }
        EXPECT_EQ(mouseRows, c.grid == dlg->ImportG ? 0 : 1);
    }
    EXPECT_EQ(dlg->HistogramG->item(4, 0)->text(), "Left" + kDots);
    EXPECT_EQ(dlg->HistogramG->item(4, 1)->text(), "Drag left/right to zoom x-axis");
    EXPECT_EQ(dlg->MainScreenG->item(19, 1)->text(), "Visit Dravelmont's homepage");
    const QString change = QStringLiteral("Change value of focused option ") + QChar(0xB1);
    EXPECT_EQ(dlg->OptionsG->item(5, 1)->text(), change + "1");
    EXPECT_EQ(dlg->OptionsG->item(6, 1)->text(), change + "10");
    EXPECT_EQ(dlg->OptionsG->item(9, 1)->text(), change + "1");
    EXPECT_EQ(dlg->OptionsG->item(1, 0)->text(), "A, a, <Enter>" + kDots);
}

TEST_F(Info, LettersChooseThePageAndThePrintButtonFollows)
{
    Open();
    EXPECT_TRUE(dlg->AboutB->isChecked());
    EXPECT_TRUE(dlg->AboutP->isVisible());
    EXPECT_FALSE(dlg->KeysP->isVisible());
    EXPECT_FALSE(dlg->PrintB->isEnabled());
    EXPECT_TRUE(dlg->grab().save(QStringLiteral("kalvo-info-about.png")));
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        bool keysPage;
    };
    const Case cases[] = {
        {"K", Qt::Key_K, Qt::NoModifier, true},
        {"keypad 1", Qt::Key_1, Qt::KeypadModifier, true},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, true},
        {"a", Qt::Key_A, Qt::NoModifier, false},
        {"keypad + on About", Qt::Key_Plus, Qt::KeypadModifier, false},
        {"shift K", Qt::Key_K, Qt::ShiftModifier, true},
        {"shift A", Qt::Key_A, Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(c.key, c.mods);
        EXPECT_EQ(dlg->KeysP->isVisible(), c.keysPage);
        EXPECT_EQ(dlg->AboutP->isVisible(), !c.keysPage);
        EXPECT_EQ(dlg->KeysB->isChecked(), c.keysPage);
        EXPECT_EQ(dlg->PrintB->isEnabled(), c.keysPage);
        EXPECT_TRUE(dlg->isVisible());
    }
    Key(Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());

    // The keys page as a fresh showing gives it, at its top.
    Open();
    Key(Qt::Key_K);
    ASSERT_TRUE(dlg->KeysP->isVisible());
    // Offscreen, a grab of the dialog leaves the scroll box's page out until it was grabbed once
    // itself (on a screen it shows at once).
    dlg->KeysSB->grab();
    EXPECT_TRUE(dlg->grab().save(QStringLiteral("kalvo-info-keys.png")));
}

TEST_F(Info, EveryShowingStartsOnTheAboutPageScrolledToTheTop)
{
    Open();
    Key(Qt::Key_K);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Down);
    ASSERT_GT(ScrollPos(), 0);
    Key(Qt::Key_Escape);
    Open();
    EXPECT_TRUE(dlg->AboutP->isVisible());
    EXPECT_FALSE(dlg->PrintB->isEnabled());
    EXPECT_EQ(ScrollPos(), 0);
}

TEST_F(Info, UpDownAndTheWheelScrollOnlyTheKeysPageAndStopAtItsEnds)
{
    Open();
    Key(Qt::Key_Down);
    Wheel(-120);
    EXPECT_EQ(ScrollPos(), 0);

    Key(Qt::Key_K);
    QScrollBar* bar = dlg->KeysSB->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the tables are taller than the page";
    const int step = bar->singleStep();
    Key(Qt::Key_Up);
    Wheel(120);
    EXPECT_EQ(ScrollPos(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(ScrollPos(), step);
    Wheel(-120);
    EXPECT_EQ(ScrollPos(), std::min(2 * step, bar->maximum()));
    Wheel(120);
    EXPECT_EQ(ScrollPos(), step);
    for (int i = 0; i < 500 && ScrollPos() < bar->maximum(); ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(ScrollPos(), bar->maximum());
    Key(Qt::Key_Down);
    Wheel(-120);
    EXPECT_EQ(ScrollPos(), bar->maximum());
}

TEST_F(Info, ClickingIntoATableSelectsNothingAndKeepsTheKeys)
{
    Open();
    Key(Qt::Key_K);
    QTableWidget* grid = dlg->MainScreenG;
    const QRect cell = grid->visualItemRect(grid->item(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(grid->selectedItems().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), dlg->KeysSB);
    Key(Qt::Key_Down);
    EXPECT_GT(ScrollPos(), 0);
    Key(Qt::Key_A);
    EXPECT_TRUE(dlg->AboutP->isVisible());
}

TEST_F(Info, PrintsTheKeyTablesOnThePreselectedOrChosenPrinter)
{
    Printing::ScopedPdfPrinting seam(Pdf(), {"PDF Printer", "Office Laser"});
    TKalvoOptions& options = *GlobalDlg->Options;
    options.LastPrinter = "Office Laser";
    Open();

    Key(Qt::Key_P); // About page: the print button is disabled
    EXPECT_EQ(seam.DialogCount(), 0);

    Key(Qt::Key_K);
    seam.AnswerDialogs(false);
    options.LastPrinter = "office laser";
    Key(Qt::Key_P);
    EXPECT_EQ(seam.DialogCount(), 1);
    EXPECT_EQ(seam.PreselectedPrinter(), "Office Laser");
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(TKalvoOptions().LastPrinter, "") << "a cancelled dialog writes nothing";

    options.LastPrinter = "Gone Printer";
    seam.AnswerDialogs(true, "Office Laser");
    QTest::mouseClick(dlg->PrintB, Qt::LeftButton);
    EXPECT_EQ(seam.PreselectedPrinter(), "PDF Printer");
    EXPECT_EQ(options.LastPrinter, "Office Laser");
    EXPECT_EQ(TKalvoOptions().LastPrinter, "Office Laser");

    ASSERT_GE(PdfPages::Count(Pdf()), 1);
    const QString text = PdfPages::Text(Pdf());
    for (const char* line : {"MainScreen:", "Histogram:", "Load/Save:", "Import:", "Options:", "Info:",
                             "Load data and markers from file", "Scroll lap window", "Print histogram",
                             "Copy track, driver, ... to edit fields", "Abort import", "Discard changes and exit",
                             "Close this dialog", "Kalvo"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(text.contains(QStringLiteral("Change value of focused option ") + QChar(0xB1) + "10"));
    EXPECT_FALSE(text.contains("Version 1.2"));
    // All 23 rows of the main-screen table.
    for (int r = 0; r < dlg->MainScreenG->rowCount(); ++r) {
        const QString description = dlg->MainScreenG->item(r, 1)->text();
        if (!description.isEmpty()) {
            EXPECT_TRUE(text.contains(description)) << r;
        }
    }
    EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 1, QStringLiteral("kalvo-info-print.png")));
}

TEST_F(Info, TablesContinueOnNewPagesWithinThePrintableArea)
{
    Printing::ScopedPdfPrinting seam(Pdf());
    {
        Printing::TPrinter printer;
        printer.Device().setPageSize(QPageSize(QPageSize::A5)); // too short for all six tables
        QPainter canvas;
        ASSERT_TRUE(canvas.begin(&printer.Device()));
        dlg->PrintKeyTables(canvas, printer, QImage(100, 20, QImage::Format_RGB32));
    }
    const std::vector<PdfPages::Page> pages = PdfPages::Words(Pdf());
    ASSERT_EQ(pages.size(), 2u);
    auto has = [](const PdfPages::Page& page, const char* word) {
        for (const PdfPages::Word& w : page.words)
            if (w.text == QLatin1String(word))
                return true;
        return false;
    };
    EXPECT_TRUE(has(pages[0], "Kalvo"));
    EXPECT_TRUE(has(pages[0], "MainScreen:"));
    EXPECT_FALSE(has(pages[1], "Kalvo")) << "later pages carry no title";
    EXPECT_TRUE(has(pages[1], "Info:"));
    // The seam's sheet has 4 mm unprintable margins (11.3 pt).
    const double margin = 4.0 / 25.4 * 72.0;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PdfPages::Word& w : pages[p].words) {
            EXPECT_LE(w.yMax, pages[p].height - margin + 0.5) << p << " " << w.text.toStdString();
            // The dotted leaders run on under their clip; the PDF keeps the whole glyph run.
            if (!w.text.contains("..")) {
                EXPECT_LE(w.xMax, pages[p].width - margin + 0.5) << p << " " << w.text.toStdString();
            }
        }
    EXPECT_TRUE(PdfPages::SaveImage(Pdf(), 2, QStringLiteral("kalvo-info-print-page2.png")));
}

// The About page shows the banner's name, address, numbers, web line and
// logo (the settings program's About page is held to the same in its own tests).
TEST_F(Info, TheAboutPageShowsTheBannersMakerAndLogo)
{
    EXPECT_EQ(MakerShown::AboutLines(dlg->AboutP), MakerShown::BannerLines());
    EXPECT_LT(MakerShown::LogoDifference(dlg->LogoI->pixmap().toImage()), 12.0);
}

} // namespace
