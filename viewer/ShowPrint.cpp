#include "viewer/Show.h"

#include "framework/ui/MessageBox.h"
#include "framework/ui/Printer.h"
#include "runs/GlobalDlg.h"
#include "viewer/PrintJob.h"
#include "viewer/PrintLogo.h"
#include "viewer/RunPrintout.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

void TShowDlg::ConnectPrinting()
{
    PrintLogoI->setPixmap(QPixmap::fromImage(PrintLogo::Wide()));
    PrintLogoI->resize(PrintLogoI->pixmap().size());
    connect(PrintB, &QToolButton::clicked, this, &TShowDlg::PrintBClick);
}

void TShowDlg::PrintBClick()
{
    if (GlobalDlg->DataMatrix.NrOfRows() < 2)
        return;
    Printing::TPrinter printer;
    if (!PrintJob::Choose(printer, QPageLayout::Landscape, QStringLiteral("Kalvo - ") + FRunFileName,
                         PrintJob::RunPdfFile(FRunFileName), this))
        return;
    QPainter canvas;
    if (!canvas.begin(&printer.Device())) {
        Msg::Error(QStringLiteral("The printer could not be started. Check the printer and try again."), this);
        return;
    }
    PrintPage(canvas, printer.Caps());
    canvas.end();
}

void TShowDlg::PrintPage(QPainter& canvas, const Printing::DeviceCaps& caps)
{
    TRunPrintout page(*this, canvas, caps);
    page.PrintPage();
}
