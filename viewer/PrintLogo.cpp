#include "viewer/PrintLogo.h"

#include "framework/ui/Application.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace PrintLogo {
namespace {

// Three slanted bars, red, green and dark grey: the maker's mark, fitted into rect.
void Mark(QPainter& p, const QRectF& rect)
{
    const QColor colours[3] = {ColorFromBGR(0x0000FF), ColorFromBGR(0x008000), QColor(60, 60, 60)};
    const double w = rect.width() / 4.0;
    for (int i = 0; i < 3; ++i) {
        const double x = rect.left() + i * w * 1.1;
        QPainterPath bar;
        bar.moveTo(x + w * 0.6, rect.top());
        bar.lineTo(x + w * 1.4, rect.top());
        bar.lineTo(x + w * 0.8, rect.bottom());
        bar.lineTo(x, rect.bottom());
        bar.closeSubpath();
        p.fillPath(bar, colours[i]);
    }
}

} // namespace

QImage Wide()
{
    QImage image(1021, 59, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Mark(p, QRectF(4, 4, 64, 51));
    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(40);
    name.setBold(true);
    name.setItalic(true);
    p.setFont(name);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(84, 0, 400, 59), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DRAVELMONT"));
    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(16);
    p.setFont(line);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(430, 0, 300, 59), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("model racing electronics"));
    QLinearGradient fade(700, 0, 1021, 0);
    fade.setColorAt(0, ColorFromBGR(0x0000FF));
    fade.setColorAt(1, Qt::white);
    p.fillRect(QRectF(700, 27, 321, 5), fade);
    return image;
}

QImage Emblem()
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Mark(p, QRectF(40, 16, 120, 84));
    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(22);
    name.setBold(true);
    name.setItalic(true);
    p.setFont(name);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(0, 104, 200, 30), Qt::AlignCenter, QStringLiteral("DRAVELMONT"));
    p.setPen(QColor(160, 160, 160));
    p.drawRect(QRectF(0.5, 0.5, 199, 149));
    return image;
}

} // namespace PrintLogo
