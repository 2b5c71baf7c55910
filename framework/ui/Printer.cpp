#include "framework/ui/Printer.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>

namespace Printing {
namespace {

ScopedPdfPrinting*& ActiveSeam()
{
    static ScopedPdfPrinting* seam = nullptr;
    return seam;
}

} // namespace

QStringList PrinterNames()
{
    if (ScopedPdfPrinting* seam = ActiveSeam())
        return seam->PrinterNames();
    return QPrinterInfo::availablePrinterNames();
}

std::optional<QString> FindPrinter(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const QStringList names = PrinterNames();
    for (const QString& n : names)
        if (n == name)
            return n;
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return std::nullopt;
}

TPrinter::TPrinter() : m_printer(QPrinter::HighResolution)
{
    if (ScopedPdfPrinting* seam = ActiveSeam()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(seam->PdfFile());
        m_printer.setResolution(600);
        // A sheet with the unprintable margins of a common laser printer, so that layouts
        // which must start from the physical offsets show it.
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_printer.setPageMargins(QMarginsF(4.0, 4.0, 4.0, 4.0), QPageLayout::Millimeter);
        if (!seam->PrinterNames().isEmpty())
            m_seamPrinter = seam->PrinterNames().first();
    }
}

QString TPrinter::PrinterName() const
{
    if (ActiveSeam())
        return m_seamPrinter;
    return m_printer.outputFormat() == QPrinter::NativeFormat ? m_printer.printerName() : QString();
}

bool TPrinter::SetPrinterByName(const QString& name)
{
    std::optional<QString> found = FindPrinter(name);
    if (!found)
        return false;
    if (ActiveSeam()) {
        m_seamPrinter = *found;
        return true;
    }
    if (m_printer.outputFormat() == QPrinter::NativeFormat && m_printer.printerName() == *found)
        return true;
    QPrinterInfo info = QPrinterInfo::printerInfo(*found);
    if (info.isNull())
        return false;
    m_printer.setPrinterName(info.printerName());
    return m_printer.printerName() == info.printerName();
}

void TPrinter::SetOutputFile(const QString& path)
{
    if (ActiveSeam()) // the seam's file takes every print-out
        return;
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        m_printer.setOutputFileName(path);
        return;
    }
    // QPrinter::setOutputFileName would switch a printer to PDF output and lose the printer
    // preselected from the settings; the engine's own property is what the dialog proposes,
    // and the dialog clears it again when a printer is confirmed.
    m_printer.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, path);
}

bool TPrinter::ExecDialog(QWidget* parent)
{
    if (ScopedPdfPrinting* seam = ActiveSeam()) {
        QString chosen;
        if (!seam->answer(m_seamPrinter, chosen))
            return false;
        m_seamPrinter = chosen;
        return true;
    }
    QPrintDialog dialog(&m_printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

DeviceCaps TPrinter::Caps() const
{
    const QPageLayout layout = m_printer.pageLayout();
    const int res = m_printer.resolution();
    const QRect full = layout.fullRectPixels(res);
    const QRect paint = layout.paintRectPixels(res);
    DeviceCaps caps;
    caps.physicalOffsetX = paint.left() - full.left();
    caps.physicalOffsetY = paint.top() - full.top();
    caps.physicalWidth = full.width();
    caps.physicalHeight = full.height();
    caps.horzRes = paint.width();
    caps.vertRes = paint.height();
    caps.logPixelsX = res;
    caps.logPixelsY = res;
    return caps;
}

ScopedPdfPrinting::ScopedPdfPrinting(QString pdfFile, QStringList printerNames)
    : m_pdfFile(std::move(pdfFile)), m_printerNames(std::move(printerNames)), m_previous(ActiveSeam())
{
    ActiveSeam() = this;
}

ScopedPdfPrinting::~ScopedPdfPrinting()
{
    ActiveSeam() = m_previous;
}

void ScopedPdfPrinting::AnswerDialogs(bool confirm, QString choose)
{
    m_confirm = confirm;
    m_choose = std::move(choose);
}

bool ScopedPdfPrinting::answer(const QString& current, QString& chosen)
{
    ++m_dialogCount;
    m_preselected = current;
    if (!m_confirm)
        return false;
    if (m_choose.isEmpty()) {
        chosen = current;
    } else {
        std::optional<QString> found;
        for (const QString& n : m_printerNames)
            if (n == m_choose)
                found = n;
        chosen = found.value_or(current);
    }
    return true;
}

} // namespace Printing
