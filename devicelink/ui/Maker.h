#pragma once
// The maker as both programs show it: the banner's slides and the About pages of both info
// windows read the name, address, numbers, web lines and logo from here alone.
#include <QImage>
#include <QLabel>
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

// An About page's six address labels, in the order a letterhead gives them.
struct AddressLabels {
    QLabel* Company;
    QLabel* Street;
    QLabel* City;
    QLabel* Phone;
    QLabel* Fax;
    QLabel* Web;
};
void Fill(const AddressLabels& labels);

// The logo, 157 x 50 on white (the banner keeps white as the tool bar's colour).
QImage Logo();
// The logo as an About page shows it: scaled whole into box, centred on white.
QImage LogoIn(const QSize& box);

} // namespace Maker
