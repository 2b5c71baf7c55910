// The viewer's main window carries the banner: its timer handler runs the slides at the right
// end of the tool bar, the paint box shows them and a click opens the maker's page.
#include "devicelink/ui/Banner.h"
#include "chart/RChart.h"
#include "viewer/PaintBox.h"
#include "viewer/Show.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/ViewerWindows.h"

namespace {

using ViewerBanner = ViewerWindows;

TEST_F(ViewerBanner, SlidesFadeInAtTheRightEndOfTheToolBarAndAClickOpensThePage)
{
    TShowDlg& w = *ShowDlg;
    std::vector<QUrl> opened;
    w.FBannerBitmaps->OpenUrl = [&](const QUrl& url) { opened.push_back(url); };
    EXPECT_EQ(w.WebL->text(), "https://www.dravelmont.example/");
    EXPECT_FALSE(w.AdTimer->isActive());
    w.SplashTimerTimer();
    EXPECT_TRUE(w.AdTimer->isActive());
    EXPECT_EQ(w.AdTimer->interval(), 50);

    for (int tick = 0; tick < 100; ++tick)
        w.AdTimerTimer();
    const TBanner& banner = *w.FBannerBitmaps;
    ASSERT_EQ(banner.SlideIndex(), 0);
    ASSERT_EQ(banner.Step(), 100);
    EXPECT_EQ(w.AdTimer->interval(), 15000);
    const QImage& slide = banner.Slide();
    EXPECT_EQ(slide.height(), w.ButtonPanel1->height() - 1);
    EXPECT_EQ(w.AdPB->width(), slide.width());
    EXPECT_EQ(w.AdPB->x() + w.AdPB->width(), w.width() - w.FullData->RightRim());
    EXPECT_EQ(w.AdPB->y(), 0);

    // What the box shows is the blended slide: the logo where it is not white.
    const QImage shown = w.AdPB->grab().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_GE(shown.height(), slide.height());
    int logo = 0;
    for (int y = 0; y < slide.height(); ++y)
        for (int x = 0; x < slide.width(); ++x) {
            const QColor s = slide.pixelColor(x, y);
            if (s == Qt::white)
                continue;
            ++logo;
            EXPECT_EQ(shown.pixelColor(x, y), s) << x << "," << y;
        }
    EXPECT_GT(logo, 100);

    QTest::mouseClick(w.AdPB, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://www.dravelmont.example/"));

    // Faded out: the pause shows no slide and a click does nothing.
    for (int tick = 0; tick < 100; ++tick)
        w.AdTimerTimer();
    EXPECT_EQ(banner.Step(), 0);
    EXPECT_EQ(w.AdTimer->interval(), 2000);
    QTest::mouseClick(w.AdPB, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened.size(), 1u);
    w.AdTimerTimer();
    EXPECT_EQ(banner.SlideIndex(), 1);
    EXPECT_EQ(w.AdPB->x() + w.AdPB->width(), w.width() - w.FullData->RightRim());
}

} // namespace
