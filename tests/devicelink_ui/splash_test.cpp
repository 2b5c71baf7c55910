#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(SplashDlgTest, ShowingFitsTheWindowToThePicture)
{
    TSplashDlg dlg;
    EXPECT_EQ(dlg.objectName(), "SplashDlg");
    EXPECT_EQ(dlg.windowTitle(), "Splash");
    EXPECT_EQ(dlg.size(), QSize(561, 317)); // the design size until shown
    const Qt::WindowFlags flags = dlg.windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dlg.isModal());

    auto* image = dlg.findChild<QLabel*>("SplashI");
    auto* copyright = dlg.findChild<QLabel*>("CopyrightL");
    ASSERT_EQ(image, dlg.SplashI);
    ASSERT_EQ(copyright, dlg.CopyrightL);

    for (int round = 0; round < 2; ++round) {
        dlg.show();
        dlg.repaint();
        EXPECT_EQ(dlg.size(), QSize(400, 300));
        EXPECT_EQ(image->geometry(), QRect(0, 0, 400, 300));
        EXPECT_EQ(image->pixmap().size(), QSize(400, 300));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint d = dlg.frameGeometry().center() - screen.center();
        EXPECT_LE(std::abs(d.x()), 1);
        EXPECT_LE(std::abs(d.y()), 1);
        dlg.hide();
    }
}

TEST(SplashDlgTest, CopyrightLineSitsBottomRightInCream)
{
    TSplashDlg dlg;
    QLabel* label = dlg.CopyrightL;
    const int rightGap = dlg.width() - (label->x() + label->width());
    const int bottomGap = dlg.height() - (label->y() + label->height());
    dlg.show();
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^\u00A9 \\d{4} Dravelmont$")).match(label->text()).hasMatch())
        << qPrintable(label->text());
    // Anchored right and bottom: the gaps of the design stay when the window shrinks.
    EXPECT_EQ(dlg.width() - (label->x() + label->width()), rightGap);
    EXPECT_EQ(dlg.height() - (label->y() + label->height()), bottomGap);
    EXPECT_GT(label->x(), dlg.width() / 2);
    EXPECT_GT(label->y(), dlg.height() / 2);
    EXPECT_GE(label->width(), label->sizeHint().width()); // the whole line shows
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 251, 240));
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_EQ(label->font().pointSize(), 8);
    dlg.hide();
}

TEST(SplashDlgTest, PictureIsDrawnWithDarkCornerForTheCreamText)
{
    QImage picture = TSplashDlg::Picture().toImage();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
    EXPECT_LT(qGray(picture.pixel(390, 292)), 80);
}

} // namespace
