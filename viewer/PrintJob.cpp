#include "viewer/PrintJob.h"

#include "chart/RChart.h"
#include "framework/ui/Application.h"
#include "runs/GlobalDlg.h"

#include <QDir>
#include <QFileInfo>

namespace PrintJob {

namespace {
constexpr uint32_t kWhite = 0xFFFFFF, kSilver = 0xC0C0C0;
} // namespace

TPrintColours::TPrintColours(TRChart* chart)
    : m_chart(chart), m_area(chart->ChartCol()), m_grid(chart->GridCol()), m_window(chart->WindCol())
{
    chart->SetChartCol(ColorFromBGR(kWhite));
    chart->SetGridCol(ColorFromBGR(kSilver));
    chart->SetWindCol(ColorFromBGR(kWhite));
}

TPrintColours::~TPrintColours()
{
    m_chart->SetChartCol(m_area);
    m_chart->SetGridCol(m_grid);
    m_chart->SetWindCol(m_window);
}

bool Choose(Printing::TPrinter& printer, QPageLayout::Orientation orientation, const QString& title,
            const QString& outputFile, QWidget* parent)
{
    TKalvoOptions* options = GlobalDlg ? GlobalDlg->Options.get() : nullptr;
    if (options && !options->LastPrinter.isEmpty() && printer.PrinterName() != options->LastPrinter)
        printer.SetPrinterByName(options->LastPrinter);
    printer.Device().setPageOrientation(orientation);
    printer.Device().setDocName(title);
    printer.SetOutputFile(outputFile);
    if (!printer.ExecDialog(parent))
        return false;
    if (options) {
        options->LastPrinter = printer.PrinterName();
        options->Save();
    }
    return true;
}

QString RunPdfFile(const QString& runFile)
{
    const QFileInfo run(runFile);
    QString name = run.completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("Kalvo");
    name += QStringLiteral(".pdf");
    const QFileInfo folder(run.absolutePath());
    if (!runFile.isEmpty() && folder.isDir() && folder.isWritable())
        return QDir(folder.absoluteFilePath()).filePath(name);
    return QDir::home().filePath(name);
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
