// The banner's slide show, blending and click run against a fake timer with virtual time, on a
// tool bar panel and paint box of its own.
#include "devicelink/ui/Banner.h"
#include "devicelink/ui/Maker.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Fires the banner's ticks as a running timer would, in virtual milliseconds.
class FakeTimer final : public TBannerTimer {
public:
    int Interval() const override { return interval; }
    void SetInterval(int ms) override
    {
        interval = ms;
        if (enabled)
            due = now + ms;
    }
    void SetEnabled(bool on) override
    {
        enabled = on;
        if (on)
            due = now + interval;
    }
    bool Enabled() const override { return enabled; }

    void Advance(long ms)
    {
        const long end = now + ms;
        while (enabled && due <= end) {
            now = due;
            onTimeout();
        }
        now = end;
    }

    std::function<void()> onTimeout;
    long now = 0;
    long due = 0;
    int interval = 250;
    bool enabled = false;
};

const QColor kPanel(0xD4, 0xD0, 0xC8);

class BannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(800, 46);
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, kPanel);
        pal.setColor(QPalette::WindowText, Qt::black);
        panel.setPalette(pal);
        box = new QWidget(&panel);
        box->setGeometry(600, 0, 10, 46);
        auto fake = std::make_unique<FakeTimer>();
        timer = fake.get();
        banner = std::make_unique<TBanner>(box, &panel, std::move(fake));
        timer->onTimeout = [this] { banner->Tick(); };
        banner->OpenUrl = [this](const QUrl& url) { opened.push_back(url); };
        font = QFont(QStringLiteral("Arial"));
        font.setPixelSize(11);
        // As the window's show handler and splash timer leave it.
        timer->SetInterval(TBanner::FadeInterval);
        banner->FormShow(font);
        banner->SetHeight(box->height());
        timer->SetEnabled(true);
    }

    bool HandCursor() const
    {
        return box->testAttribute(Qt::WA_SetCursor) && box->cursor().shape() == Qt::PointingHandCursor;
    }

    QWidget panel;
    QWidget* box = nullptr;
    FakeTimer* timer = nullptr;
    std::unique_ptr<TBanner> banner;
    QFont font;
    std::vector<QUrl> opened;
};

// From a slide's first tick to the next slide's first tick.
constexpr long kFade = 99L * TBanner::FadeInterval;
constexpr long kCycle = kFade + TBanner::HoldInterval + kFade + TBanner::PauseInterval;

TEST_F(BannerTest, ShowsLogoThenAddressThenWebLinesWithTheirTimes)
{
    EXPECT_EQ(banner->SlideIndex(), 3);
    timer->Advance(TBanner::FadeInterval - 1);
    EXPECT_EQ(banner->Step(), 0);
    timer->Advance(1);

    const QFontMetrics fm(font);
    const int textWidth = fm.horizontalAdvance(Maker::CompanyName()) + 10;
    struct Case { const char* name; int slide; QSize size; };
    const Case cases[] = {
        {"logo first", 0, QSize(157 * 45 / 50, 45)},
        {"name and address", 1, QSize(textWidth, 45)},
        {"web, phone and fax", 2, QSize(textWidth, 45)},
        {"logo again", 0, QSize(157 * 45 / 50, 45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // First tick of the slide: prepared and one step in.
        EXPECT_EQ(banner->SlideIndex(), c.slide);
        EXPECT_EQ(banner->Slide().size(), c.size);
        EXPECT_EQ(banner->Display().size(), c.size);
        EXPECT_EQ(box->width(), c.size.width());
        EXPECT_EQ(banner->Step(), 1);
        EXPECT_EQ(banner->Mode(), 0);
        EXPECT_TRUE(HandCursor());
        EXPECT_EQ(box->toolTip(), "Visit Dravelmont's Homepage");

        timer->Advance(kFade);
        EXPECT_EQ(banner->Step(), 100);
        EXPECT_EQ(banner->Mode(), 1);
        EXPECT_EQ(timer->Interval(), TBanner::HoldInterval);
        timer->Advance(TBanner::HoldInterval - 1);
        EXPECT_EQ(banner->Step(), 100);
        timer->Advance(1);
        EXPECT_EQ(banner->Step(), 99);
        EXPECT_EQ(timer->Interval(), TBanner::FadeInterval);

        timer->Advance(kFade - TBanner::FadeInterval);
        EXPECT_EQ(banner->Step(), 1);
        EXPECT_TRUE(HandCursor());
        timer->Advance(TBanner::FadeInterval);
        EXPECT_EQ(banner->Step(), 0);
        EXPECT_EQ(banner->Mode(), 0);
        EXPECT_EQ(timer->Interval(), TBanner::PauseInterval);
        EXPECT_FALSE(HandCursor());
        EXPECT_TRUE(box->toolTip().isEmpty());
        EXPECT_EQ(banner->SlideIndex(), c.slide);
        timer->Advance(TBanner::PauseInterval);
    }
    EXPECT_EQ(timer->now, TBanner::FadeInterval + 4 * kCycle);
}

TEST_F(BannerTest, BlendsEachByteTowardsTheSlideTruncated)
{
    struct Case { const char* name; uint8_t display, slide; float f; uint8_t expected; };
    const Case cases[] = {
        {"half way up", 100, 200, 0.5f, 150},
        {"half way up from an odd byte", 101, 200, 0.5f, 150},
        {"half way down", 200, 0, 0.5f, 100},
        {"first step down truncates", 255, 0, 0.01f, 252},
        {"first step up truncates", 10, 250, 0.01f, 12},
        {"factor 0 keeps the panel", 77, 3, 0.0f, 77},
        {"factor 1 is the slide", 77, 3, 1.0f, 3},
        {"factor 1 up is the slide", 3, 254, 1.0f, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TBanner::BlendByte(c.display, c.slide, c.f), c.expected);
    }
}

TEST_F(BannerTest, WhiteOfTheLogoStaysThePanelAndTheRestReachesTheLogo)
{
    timer->Advance(TBanner::FadeInterval + 49 * TBanner::FadeInterval); // step 50
    ASSERT_EQ(banner->Step(), 50);
    const QImage& slide = banner->Slide();
    auto pixel = [](const QImage& image, int x, int y) { return image.pixelColor(x, y); };
    int white = 0, coloured = 0, between = 0;
    for (int y = 0; y < slide.height(); ++y)
        for (int x = 0; x < slide.width(); ++x) {
            const QColor s = pixel(slide, x, y), d = pixel(banner->Display(), x, y);
            if (s == Qt::white) {
                ++white;
                EXPECT_EQ(d, kPanel) << x << "," << y;
            } else if (s != kPanel && d != s) {
                ++between;
            }
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(between, 0);

    timer->Advance(50 * TBanner::FadeInterval); // step 100
    ASSERT_EQ(banner->Step(), 100);
    for (int y = 0; y < slide.height(); ++y)
        for (int x = 0; x < slide.width(); ++x) {
            const QColor s = pixel(banner->Slide(), x, y), d = pixel(banner->Display(), x, y);
            if (s == Qt::white) {
                EXPECT_EQ(d, kPanel) << x << "," << y;
            } else {
                ++coloured;
                EXPECT_EQ(d, s) << x << "," << y;
            }
        }
    EXPECT_GT(coloured, 0);

    // What the box paints is the display bitmap.
    QImage painted(banner->Display().size(), QImage::Format_RGB888);
    painted.fill(Qt::red);
    QPainter p(&painted);
    banner->Paint(p);
    p.end();
    EXPECT_EQ(painted, banner->Display());
}

TEST_F(BannerTest, TextSlidesHoldEveryLineInsideTheSlide)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(Maker::CompanyName()) + 10;
    for (const QString& line : {Maker::StreetLine(), Maker::CityLine()})
        EXPECT_LE(5 + fm.horizontalAdvance(line), width) << qPrintable(line);
    const int x2 = 5 + fm.horizontalAdvance(QStringLiteral("Phone: "));
    for (const QString& line : {Maker::WebLine(), Maker::PhoneLine(), Maker::FaxLine()})
        EXPECT_LE(x2 + fm.horizontalAdvance(line), width) << qPrintable(line);

    // Each of the three line bands of both text slides carries ink.
    timer->Advance(TBanner::FadeInterval);
    for (int slide = 1; slide <= 2; ++slide) {
        SCOPED_TRACE(slide);
        timer->Advance(kCycle);
        ASSERT_EQ(banner->SlideIndex(), slide);
        const QImage& image = banner->Slide();
        const int h = image.height();
        for (int band = 0; band < 3; ++band) {
            bool ink = false;
            for (int y = band * h / 3; y < (band + 1) * h / 3 && !ink; ++y)
                for (int x = 0; x < image.width() && !ink; ++x)
                    ink = image.pixelColor(x, y) != kPanel;
            EXPECT_TRUE(ink) << "band " << band;
        }
    }
}

TEST_F(BannerTest, ClickOpensTheWebPageOnlyWhileASlideShows)
{
    timer->Advance(TBanner::FadeInterval + 10 * TBanner::FadeInterval);
    banner->Click(); // fading in
    timer->Advance(kFade);
    banner->Click(); // holding
    timer->Advance(TBanner::HoldInterval + kFade);
    ASSERT_EQ(banner->Step(), 0);
    banner->Click(); // the pause between slides
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://www.dravelmont.example/"));
    timer->Advance(TBanner::PauseInterval);
    banner->Click();
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(BannerTest, BitmapsTakeThePaintBoxHeight)
{
    timer->Advance(TBanner::FadeInterval);
    const QSize slide = banner->Slide().size();
    banner->SetHeight(60);
    EXPECT_EQ(banner->Slide().size(), QSize(slide.width(), 60));
    EXPECT_EQ(banner->Display().size(), QSize(slide.width(), 60));
    timer->Advance(TBanner::FadeInterval); // blending keeps to the rows both have
    EXPECT_EQ(banner->Display().pixelColor(0, 59), kPanel);
}

} // namespace
