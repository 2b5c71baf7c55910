#pragma once
// What an About page shows of the maker, read back from its labels and its logo picture, to
// set beside what the banner's slides show.
#include "devicelink/ui/Maker.h"

#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace MakerShown {

// Company, street, city, phone, fax, web line and the page the link opens, one a line.
inline std::string BannerLines()
{
    return (QStringList{Maker::CompanyName(), Maker::StreetLine(), Maker::CityLine(), Maker::PhoneLine(),
                        Maker::FaxLine(), Maker::WebLine(), Maker::WebAddress()})
        .join(QLatin1Char('\n'))
        .toStdString();
}

// The same lines from an About page's labels (CompanyL, AddrL, CityL, PhoneL, FaxL, WebL).
inline std::string AboutLines(const QWidget* page)
{
    QStringList lines;
    for (const char* name : {"CompanyL", "AddrL", "CityL", "PhoneL", "FaxL", "WebL"}) {
        const auto* l = page->findChild<QLabel*>(QLatin1String(name));
        if (!l)
            return std::string("no label ") + name;
        QTextDocument shown;
        shown.setHtml(l->text());
        lines << shown.toPlainText();
    }
    const QRegularExpressionMatch href =
        QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(page->findChild<QLabel*>("WebL")->text());
    lines << href.captured(1);
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Mean difference per colour byte between the banner's logo and a picture that shows it scaled
// whole into its middle; a few units for the same logo, far more for another picture.
inline double LogoDifference(const QImage& picture)
{
    const QImage logo = Maker::Logo().convertToFormat(QImage::Format_RGB32);
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    if (shown.isNull())
        return 255;
    const double s = std::min(double(shown.width()) / logo.width(), double(shown.height()) / logo.height());
    const double ox = (shown.width() - logo.width() * s) / 2, oy = (shown.height() - logo.height() * s) / 2;
    double sum = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const int sx = std::clamp(int(ox + (x + 0.5) * s), 0, shown.width() - 1);
            const int sy = std::clamp(int(oy + (y + 0.5) * s), 0, shown.height() - 1);
            const QRgb a = logo.pixel(x, y), b = shown.pixel(sx, sy);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return sum / (3.0 * logo.width() * logo.height());
}

} // namespace MakerShown
