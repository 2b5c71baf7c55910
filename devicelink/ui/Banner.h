#pragma once
// The maker's banner of both main windows: three slides (logo, name and address, web, phone and
// fax) faded in from the tool bar's colour, held, faded out and paused, in a paint box of the
// tool bar, driven by a timer. A click while a slide shows opens the maker's web page.
#include <QFont>
#include <QImage>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QTimer;
class QWidget;

// The timer the slide show runs on; tests drive the banner through a fake one.
class TBannerTimer {
public:
    virtual ~TBannerTimer() = default;
    virtual int Interval() const = 0;
    // Changing the interval of a running timer restarts its count.
    virtual void SetInterval(int ms) = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;
};

class TBanner {
public:
    // The slides show the maker's lines and logo of devicelink/ui/Maker.h; a click opens its
    // web address.
    static QString Hint();

    // Hold times of the slide show in milliseconds.
    static constexpr int FadeInterval = 50;
    static constexpr int HoldInterval = 15000;
    static constexpr int PauseInterval = 2000;

    // The banner paints into paintBox (its cursor and hint follow the slide show) and takes its
    // colour and height from buttonPanel. It runs on timer: the window's timer handler calls
    // Tick, and the window enables the timer when the banner is to start.
    TBanner(QWidget* paintBox, QWidget* buttonPanel, QTimer* timer);
    TBanner(QWidget* paintBox, QWidget* buttonPanel, std::unique_ptr<TBannerTimer> timer);
    ~TBanner();
    TBanner(const TBanner&) = delete;
    TBanner& operator=(const TBanner&) = delete;

    // When the window is shown: the slides are written in the window's font; the display
    // starts as the tool bar's colour.
    void FormShow(const QFont& font);
    // Both bitmaps take the paint box's height (the window's resize handler).
    void SetHeight(int height);

    // One timer tick of the slide show.
    void Tick();
    // Renders the slide at factor f (0..1) over the tool bar's colour and repaints the box.
    void Blend(float f);
    // Draws the display bitmap at the box's top left corner.
    void Paint(QPainter& canvas) const;
    // Opens the web page while a slide is on screen (the box shows the hand cursor).
    void Click();

    // Places the paint box for a slide of that width; the default only sets its width.
    std::function<void(int slideWidth)> PlaceBox;
    // Opens the web page; tests replace it.
    std::function<void(const QUrl&)> OpenUrl;

    const QImage& Display() const { return FDisplay; }
    const QImage& Slide() const { return FSlide; }
    int Mode() const { return FBannerMode; }
    int Step() const { return FBannerStep; }
    int SlideIndex() const { return FBannerSlide; }
    TBannerTimer& Timer() { return *FTimer; }

    // One blended byte: the display byte moved by f towards the slide byte, truncated.
    static uint8_t BlendByte(uint8_t display, uint8_t slide, float f);

private:
    void PrepareSlide();
    QImage TextSlide(int index) const;
    QColor PanelColour() const;
    int SlideHeight() const;

    QWidget* FPaintBox;
    QWidget* FButtonPanel;
    std::unique_ptr<TBannerTimer> FTimer;
    QFont FFont;
    QImage FDisplay; // what the box shows: the slide blended onto the tool bar's colour
    QImage FSlide;   // the current slide at full strength
    int FBannerMode = 0;  // 0 = fading in or pausing, 1 = shown or fading out
    int FBannerStep = 0;  // 0..100
    int FBannerSlide = 3; // so that the first slide is slide 0
};
