#include "devicelink/ui/Maker.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace Maker {
namespace {

const QColor kNavy(18, 34, 64);
const QColor kAccent(232, 120, 24);

} // namespace

QString CompanyName() { return QStringLiteral("Dravelmont Racing Electronics GmbH"); }
QString StreetLine() { return QStringLiteral("Am Ring 7"); }
QString CityLine() { return QStringLiteral("D-54321 Nordheim"); }
QString PhoneLine() { return QStringLiteral("+49 (0)1234 5678-0"); }
QString FaxLine() { return QStringLiteral("+49 (0)1234 5678-9"); }
QString WebLine() { return QStringLiteral("www.dravelmont.example"); }
QString WebAddress() { return QStringLiteral("https://www.dravelmont.example/"); }

QString WebLink()
{
    return QStringLiteral("<a href=\"%1\" style=\"color:blue;\">%2</a>").arg(WebAddress(), WebLine());
}

QImage Logo()
{
    const int w = 157, h = 50;
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A small speed dial, as on the splash window.
    const QPointF centre(25, 27);
    const double radius = 19;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(kNavy, 3.5, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, 210 * 16, -180 * 16);
    p.setPen(QPen(kAccent, 3.5, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, 30 * 16, -60 * 16);
    const double needle = qDegreesToRadians(20.0);
    p.setPen(QPen(kAccent, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(radius * 0.8 * std::cos(needle), -radius * 0.8 * std::sin(needle)));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(centre, 3.5, 3.5);

    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(15);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kNavy);
    p.drawText(QRect(50, 6, w - 52, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DRAVELMONT"));
    QFont slogan(QStringLiteral("Arial"));
    slogan.setPixelSize(10);
    slogan.setItalic(true);
    p.setFont(slogan);
    p.setPen(kAccent);
    p.drawText(QRect(51, 29, w - 52, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Control at full speed"));
    p.end();
    return image;
}

void Fill(const AddressLabels& labels)
{
    labels.Company->setText(CompanyName());
    labels.Street->setText(StreetLine());
    labels.City->setText(CityLine());
    labels.Phone->setText(PhoneLine());
    labels.Fax->setText(FaxLine());
    labels.Web->setText(WebLink());
}

QImage LogoIn(const QSize& box)
{
    const QImage logo = Logo().scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage image(box, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage((box.width() - logo.width()) / 2, (box.height() - logo.height()) / 2, logo);
    p.end();
    return image;
}

} // namespace Maker
