// The read-out grid after a load and after the section markers change, its painted texts and
// colours, and a picture of the main window for reviewers (build folder,
// tests/kalvo-main-window.png).
#include "framework/Formats.h"
#include "runs/Global.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include "tests/support/RunBytes.h"
#include "support/ViewerWindows.h"

namespace {

class Readout : public ViewerWindows {
protected:
    // 2000 samples: voltage 700 + s % 100, current s % 50, throttle -20, 0, 50, 100 in turn.
    QString RunWithThreeMarkers()
    {
        return WriteRun("grid.zvr", RunBytes::Zvr(RunBytes::Ramp(2000), {{401, "L1", 0}, {801, "L2", 1}, {1601, "L3", 0}}));
    }
};

TEST_F(Readout, ShowsTheSectionBetweenTheOuterMarkersAfterALoad)
{
    Load(RunWithThreeMarkers());
    const TReadoutTexts& t = ShowDlg->FReadoutText;
    // Section 401..1600 (the right marker's sample excluded): 1200 samples.
    EXPECT_EQ(t[RowMin][Channels::Voltage], "700");
    EXPECT_EQ(t[RowMax][Channels::Voltage], "799");
    EXPECT_EQ(t[RowMin][Channels::Current], "0");
    EXPECT_EQ(t[RowMax][Channels::Current], "49");
    EXPECT_EQ(t[RowMin][Channels::Throttle], "-20");
    EXPECT_EQ(t[RowMax][Channels::Throttle], "100");
    EXPECT_EQ(t[RowTotal][Channels::Throttle], "50");
    EXPECT_EQ(t[RowMin][Channels::Time], "7");  // 401 x 16.384 ms
    EXPECT_EQ(t[RowMax][Channels::Time], "26"); // 1601 x 16.384 ms
    EXPECT_EQ(t[RowTotal][Channels::Time], "00:19");
    EXPECT_EQ(t[RowMin][Channels::Power], "0.00");
    EXPECT_EQ(t[RowCursor][Channels::Voltage], "n/a");
    EXPECT_EQ(t[RowMean][Channels::Time], "");
    EXPECT_EQ(t[RowTotal][Channels::Voltage], "");
}

TEST_F(Readout, BothSectionMarkersOnOneSampleShowNotAvailable)
{
    Load(WriteRun("same.zvr", RunBytes::Zvr(RunBytes::Ramp(500), {{200, "A", 0}, {200, "B", 0}})));
    const TReadoutTexts& t = ShowDlg->FReadoutText;
    for (int c : {Channels::Voltage, Channels::Current, Channels::Throttle, Channels::Power, Channels::Impedance}) {
        EXPECT_EQ(t[RowMin][std::size_t(c)], "n/a") << c;
        EXPECT_EQ(t[RowMean][std::size_t(c)], "n/a") << c;
    }
    EXPECT_EQ(t[RowTotal][Channels::Throttle], "n/a");
    EXPECT_EQ(t[RowTotal][Channels::Time], "00:00");
}

TEST_F(Readout, UpdatesWithoutRedrawWhenTheSectionMarkersMove)
{
    Load(RunWithThreeMarkers());
    ShowDlg->FRightMarker = 2; // 401..800
    ShowDlg->UpdateSection(false);
    EXPECT_EQ(ShowDlg->FReadoutText[RowTotal][Channels::Time], "00:06"); // 400 x 16.384 ms
    EXPECT_EQ(ShowDlg->FReadoutText[RowMax][Channels::Time], "13");
    EXPECT_FALSE(WaitDlg->isVisible());
}

// The ink of an image: the smallest rectangle of pixels that differ from the background.
QRect Ink(const QImage& image, const QRect& area, QRgb background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A text as the grid's font draws it alone on a background, cut to its ink.
QImage Lettering(const QString& text, const QFont& font, const QColor& colour, QRgb background)
{
    const QFontMetrics fm(font);
    QImage image(fm.horizontalAdvance(text) + 8, fm.height() + 8, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(4, 4 + fm.ascent(), text);
    p.end();
    const QRect ink = Ink(image, image.rect(), background);
    return ink.isEmpty() ? QImage() : image.copy(ink);
}

TEST_F(Readout, PaintsAndSavesAPictureOfTheMainWindow)
{
    SplashDlg->hide();
    Load(RunWithThreeMarkers());
    ShowDlg->FLeftMarker = 1;
    ShowDlg->FRightMarker = 3;
    const QImage grid = ShowDlg->PaintBox2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(grid.isNull());
    const int cw = ShowDlg->FReadoutColWidth, rh = ShowDlg->FReadoutRowHeight;
    ASSERT_GE(grid.width(), 7 * cw);
    ASSERT_GE(grid.height(), 6 * rh);
    const QFont font = ShowDlg->PaintBox2->font();
    const QFontMetrics fm(font);
    const QColor cursorMaxTotal = GlobalDlg->RowColors[0], minMean = GlobalDlg->RowColors[1];
    ASSERT_NE(cursorMaxTotal, minMean);
    for (int c = 0; c < Channels::Count; ++c) {
        const int column = Channels::ReadoutColumn(c);
        if (column <= 0)
            continue;
        SCOPED_TRACE(ShowDlg->FChannelName[std::size_t(c)].toStdString());
        // The header names the channel in its colour, centred in its column.
        const QRect header(column * cw + 1, 1, cw - 1, rh - 1);
        const QRgb blank = grid.pixel(header.topLeft());
        const QRect nameInk = Ink(grid, header, blank);
        ASSERT_FALSE(nameInk.isEmpty());
        EXPECT_EQ(grid.copy(nameInk), Lettering(ShowDlg->FChannelName[std::size_t(c)], font,
                                                ShowDlg->FChannelColor[std::size_t(c)], blank));
        EXPECT_LE(std::abs(nameInk.center().x() - (column * cw + cw / 2)), 2);
        // Each value row: its row colour, and the text of the grid's table right-aligned in black.
        for (int r = 0; r < ReadoutRows; ++r) {
            SCOPED_TRACE(r);
            const QRect cell(column * cw + 1, (r + 1) * rh + 1, cw - 1, rh - 1);
            const QColor rowColour = r % 2 == 0 ? cursorMaxTotal : minMean;
            EXPECT_EQ(QColor(grid.pixel(cell.topLeft())), rowColour);
            const QString& text = ShowDlg->FReadoutText[std::size_t(r)][std::size_t(c)];
            const QRect ink = Ink(grid, cell, rowColour.rgb());
            if (text.isEmpty()) {
                EXPECT_TRUE(ink.isEmpty());
                continue;
            }
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_EQ(grid.copy(ink), Lettering(text, font, Qt::black, rowColour.rgb())) << text.toStdString();
            EXPECT_LE(std::abs(ink.right() + 1 - ((column + 1) * cw - 3)), 2) << text.toStdString();
        }
    }
    EXPECT_EQ(ShowDlg->FReadoutText[RowMax][Channels::Voltage], "799");
    EXPECT_EQ(ShowDlg->FReadoutText[RowTotal][Channels::Time], "00:19");

    ShowDlg->grab(); // the charts fill the marker strips as they draw
    QApplication::processEvents();
    const QPixmap window = ShowDlg->grab();
    ASSERT_FALSE(window.isNull());
    const QString out = QCoreApplication::applicationDirPath() + "/kalvo-main-window.png";
    EXPECT_TRUE(window.save(out)) << out.toStdString();
}

} // namespace
