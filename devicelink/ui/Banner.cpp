#include "devicelink/ui/Banner.h"

#include "devicelink/ui/Maker.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {

class TQtBannerTimer final : public TBannerTimer {
public:
    explicit TQtBannerTimer(QTimer* timer) : m_timer(timer) {}
    int Interval() const override { return m_timer->interval(); }
    void SetInterval(int ms) override { m_timer->setInterval(ms); }
    void SetEnabled(bool on) override
    {
        if (on)
            m_timer->start();
        else
            m_timer->stop();
    }
    bool Enabled() const override { return m_timer->isActive(); }

private:
    QTimer* m_timer;
};

bool IsWhite(const uchar* px)
{
    return px[0] == 0xFF && px[1] == 0xFF && px[2] == 0xFF;
}

} // namespace

QString TBanner::Hint() { return QStringLiteral("Visit Dravelmont's Homepage"); }

TBanner::TBanner(QWidget* paintBox, QWidget* buttonPanel, QTimer* timer)
    : TBanner(paintBox, buttonPanel, std::make_unique<TQtBannerTimer>(timer))
{
}

TBanner::TBanner(QWidget* paintBox, QWidget* buttonPanel, std::unique_ptr<TBannerTimer> timer)
    : FPaintBox(paintBox), FButtonPanel(buttonPanel), FTimer(std::move(timer)),
      FFont(paintBox->font()), FDisplay(1, 1, QImage::Format_RGB888), FSlide(1, 1, QImage::Format_RGB888)
{
    PlaceBox = [this](int slideWidth) { FPaintBox->resize(slideWidth, FPaintBox->height()); };
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    FDisplay.fill(PanelColour());
}

TBanner::~TBanner() = default;

QColor TBanner::PanelColour() const
{
    return FButtonPanel->palette().color(FButtonPanel->backgroundRole());
}

int TBanner::SlideHeight() const
{
    return std::max(FButtonPanel->height() - 1, 1);
}

void TBanner::FormShow(const QFont& font)
{
    FFont = font;
    FDisplay.fill(PanelColour());
}

void TBanner::SetHeight(int height)
{
    height = std::max(height, 1);
    const QColor panel = PanelColour();
    for (QImage* image : {&FDisplay, &FSlide}) {
        if (image->height() == height)
            continue;
        QImage resized(image->width(), height, QImage::Format_RGB888);
        resized.fill(panel);
        QPainter p(&resized);
        p.drawImage(0, 0, *image);
        p.end();
        *image = resized;
    }
}

void TBanner::Tick()
{
    FTimer->SetEnabled(false);
    if (FBannerMode == 0) {
        if (FTimer->Interval() != FadeInterval)
            FTimer->SetInterval(FadeInterval);
        if (FBannerStep == 0)
            PrepareSlide();
        ++FBannerStep;
        Blend(float(FBannerStep * 0.01));
        if (FBannerStep >= 100) {
            FBannerStep = 100;
            FBannerMode = 1;
            FTimer->SetInterval(HoldInterval);
        }
    } else {
        if (FTimer->Interval() != FadeInterval)
            FTimer->SetInterval(FadeInterval);
        --FBannerStep;
        Blend(float(FBannerStep * 0.01));
        if (FBannerStep < 1) {
            FBannerStep = 0;
            FBannerMode = 0;
            FTimer->SetInterval(PauseInterval);
            FPaintBox->unsetCursor();
            FPaintBox->setToolTip(QString());
        }
    }
    FTimer->SetEnabled(true);
}

QImage TBanner::TextSlide(int index) const
{
    const QFontMetrics fm(FFont);
    const int h = SlideHeight();
    QImage slide(fm.horizontalAdvance(Maker::CompanyName()) + 10, h, QImage::Format_RGB888);
    slide.fill(PanelColour());
    QPainter p(&slide);
    p.setFont(FFont);
    p.setPen(FButtonPanel->palette().color(QPalette::WindowText));
    const int t = fm.height();
    const int y1 = h / 6 - t / 2 + 1;
    const int ys[3] = {y1, y1 + h / 3, y1 + h / 3 + h / 3};
    // Lines are placed by the top of their text cell.
    auto line = [&](int x, int k, const QString& text) { p.drawText(x, ys[k] + fm.ascent(), text); };
    if (index == 1) {
        line(5, 0, Maker::CompanyName());
        line(5, 1, Maker::StreetLine());
        line(5, 2, Maker::CityLine());
    } else {
        const int x2 = 5 + fm.horizontalAdvance(QStringLiteral("Phone: "));
        line(5, 0, QStringLiteral("Web: "));
        line(5, 1, QStringLiteral("Phone: "));
        line(5, 2, QStringLiteral("Fax: "));
        line(x2, 0, Maker::WebLine());
        line(x2, 1, Maker::PhoneLine());
        line(x2, 2, Maker::FaxLine());
    }
    p.end();
    return slide;
}

void TBanner::PrepareSlide()
{
    FBannerSlide = FBannerSlide > 1 ? 0 : FBannerSlide + 1;
    FSlide = FBannerSlide == 0 ? Maker::Logo() : TextSlide(FBannerSlide);
    // Scaled to the banner's height; the text slides already have it.
    const int h = SlideHeight();
    if (FSlide.height() != h) {
        const double r = double(h) / FSlide.height();
        const int w = std::max(int(FSlide.width() * r), 1);
        FSlide = FSlide.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FSlide = FSlide.convertToFormat(QImage::Format_RGB888);
    FDisplay = QImage(FSlide.size(), QImage::Format_RGB888);
    PlaceBox(FSlide.width());
    FPaintBox->setCursor(Qt::PointingHandCursor);
    FPaintBox->setToolTip(Hint());
}

uint8_t TBanner::BlendByte(uint8_t display, uint8_t slide, float f)
{
    // A single-precision factor times a byte difference and a byte sum are exact in double.
    const double value = double(display) + double(f) * double(float(slide) - float(display));
    return uint8_t(std::clamp(std::trunc(value), 0.0, 255.0));
}

void TBanner::Blend(float f)
{
    const QColor panel = PanelColour();
    FDisplay.fill(panel);
    // Every display byte starts as the panel's, so one table per colour byte serves all pixels.
    const uint8_t base[3] = {uint8_t(panel.red()), uint8_t(panel.green()), uint8_t(panel.blue())};
    uint8_t table[3][256];
    for (int b = 0; b < 3; ++b)
        for (int v = 0; v < 256; ++v)
            table[b][v] = BlendByte(base[b], uint8_t(v), f);
    const int rows = std::min(FSlide.height(), FDisplay.height());
    const int columns = std::min(FSlide.width(), FDisplay.width());
    for (int y = 0; y < rows; ++y) {
        const uchar* s = FSlide.constScanLine(y);
        uchar* d = FDisplay.scanLine(y);
        for (int x = 0; x < columns; ++x, s += 3, d += 3) {
            if (IsWhite(s))
                continue;
            for (int b = 0; b < 3; ++b)
                d[b] = table[b][s[b]];
        }
    }
    FPaintBox->update();
}

void TBanner::Paint(QPainter& canvas) const
{
    canvas.drawImage(0, 0, FDisplay);
}

void TBanner::Click()
{
    if (FPaintBox->testAttribute(Qt::WA_SetCursor) && FPaintBox->cursor().shape() == Qt::PointingHandCursor)
        OpenUrl(QUrl(Maker::WebAddress()));
}
