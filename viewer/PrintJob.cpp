#include "viewer/PrintJob.h"

#include "runs/GlobalDlg.h"

namespace PrintJob {

bool Choose(Printing::TPrinter& printer, QPageLayout::Orientation orientation, const QString& title, QWidget* parent)
{
    TKalvoOptions* options = GlobalDlg ? GlobalDlg->Options.get() : nullptr;
    if (options && !options->LastPrinter.isEmpty() && printer.PrinterName() != options->LastPrinter)
        printer.SetPrinterByName(options->LastPrinter);
    printer.Device().setPageOrientation(orientation);
    printer.Device().setDocName(title);
    if (!printer.ExecDialog(parent))
        return false;
    if (options) {
        options->LastPrinter = printer.PrinterName();
        options->Save();
    }
    return true;
}

QFont PrinterFont(const QFont& windowFont)
{
    QFont f = windowFont;
    if (windowFont.pointSizeF() <= 0) // sized in screen pixels at 96 per inch
        f.setPointSizeF(windowFont.pixelSize() * 72.0 / 96.0);
    return f;
}

QImage ScaledLogo(const QImage& logo, int lineHeight)
{
    if (logo.isNull() || logo.height() <= 0)
        return {};
    const int k = (2 * lineHeight) / logo.height();
    if (k <= 0)
        return {};
    return logo.scaled(logo.width() * k, logo.height() * k, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace PrintJob
