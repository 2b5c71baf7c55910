#pragma once
// The maker's pictures, drawn in code: the wide logo of the print-outs (the main window's
// hidden PrintLogoI) and the logo of the info window's About page.
#include <QImage>

namespace PrintLogo {

// 1021 x 59 pixels on white; print-outs scale it by a whole factor.
QImage Wide();
// 200 x 150 pixels.
QImage Emblem();

} // namespace PrintLogo
