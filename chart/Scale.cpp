#include "chart/Scale.h"

#include "chart/ScaleTicks.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

TScale::TScale(QWidget* parent) : QWidget(parent) {}

void TScale::SetRangeLow(double v)
{
    m_low = v;
    update();
}

void TScale::SetRangeHigh(double v)
{
    m_high = v;
    update();
}

void TScale::SetRange(double low, double high)
{
    m_low = low;
    m_high = high;
    update();
}

void TScale::SetCaption(const QString& c)
{
    m_caption = c;
    update();
}

void TScale::SetBgColor(const QColor& c)
{
    m_bgColor = c;
    update();
}

void TScale::SetColor(const QColor& c)
{
    m_color = c;
    update();
}

void TScale::SetMinTicks(int n)
{
    m_minTicks = n;
    update();
}

void TScale::PaintTo(QPainter& p, const QRect& rect) const
{
    p.save();
    QFont f = font();
    f.setPixelSize(std::max(1, QFontInfo(font()).pixelSize()));
    p.setFont(f);
    p.fillRect(rect, m_bgColor.isValid() ? m_bgColor : palette().color(QPalette::Window));
    p.setPen(QPen(m_color, 1));
    p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    const QFontMetrics fm(f);
    const ScaleTicks::TTicks t = ScaleTicks::Make(m_low, m_high, m_minTicks);
    const QString caption = ScaleTicks::Caption(m_caption, t.exponent);
    const int captionLeft = rect.right() + 1 - fm.horizontalAdvance(caption);
    const int baseline = rect.top() + 5 + fm.ascent();
    const double span = m_high - m_low;
    for (double v : t.values) {
        const int x = rect.left() + (span != 0 ? int(std::floor((v - m_low) / span * (rect.width() - 1))) : 0);
        p.drawLine(x, rect.top(), x, rect.top() + 3);
        const QString text = ScaleTicks::Label(v, t);
        const int w = fm.horizontalAdvance(text);
        const int left = std::max(rect.left(), x - w / 2);
        // Labels give way to the caption at the right end.
        if (caption.isEmpty() || left + w + 4 < captionLeft)
            p.drawText(std::min(left, rect.right() + 1 - w), baseline, text);
    }
    if (!caption.isEmpty())
        p.drawText(captionLeft, baseline, caption);
    p.restore();
}

void TScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintTo(p, rect());
}
