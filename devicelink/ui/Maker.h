#pragma once
// The maker as both programs show it: the banner's slides and the About pages of both info
// windows read the name, address, numbers, web lines and logo from here alone.
#include <QImage>
#include <QSize>
#include <QString>

namespace Maker {

QString CompanyName();
QString StreetLine();
QString CityLine();
QString PhoneLine();
QString FaxLine();
// The web line as written, and the page it opens.
QString WebLine();
QString WebAddress();
// A link label's text: the web line, opening the web page.
QString WebLink();

// The logo, 157 x 50 on white (the banner keeps white as the tool bar's colour).
QImage Logo();
// The logo as an About page shows it: scaled whole into box, centred on white.
QImage LogoIn(const QSize& box);

} // namespace Maker
