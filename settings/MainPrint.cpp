// The settings window's print-out.
#include "settings/Main.h"

#include "chart/RChart.h"
#include "devicelink/ui/Maker.h"
#include "framework/DateTime.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/Printer.h"
#include "settings/FreqGraph.h"
#include "settings/SettingsPrintout.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "settings/core/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace {

// While it lives the window is printing: no column number on the graph's tick, the graph's
// right rim at 0 and its automatic redraw off; all restored and the graph redrawn at the end.
class TPrinting {
public:
    explicit TPrinting(TMainDlg& w) : FWindow(w), FRightRim(w.FreqChart->RightRim())
    {
        FWindow.FPrinting = true;
        FWindow.DrawGraph();
        FWindow.FreqChart->SetAutoRedraw(false);
        FWindow.FreqChart->SetRightRim(0);
    }
    ~TPrinting()
    {
        FWindow.FPrinting = false;
        FWindow.FreqChart->SetRightRim(FRightRim);
        FWindow.FreqChart->SetAutoRedraw(true);
        FWindow.DrawGraph();
    }
    TPrinting(const TPrinting&) = delete;
    TPrinting& operator=(const TPrinting&) = delete;

private:
    TMainDlg& FWindow;
    int FRightRim;
};

} // namespace

void TMainDlg::ConnectPrinting()
{
    PrintLogoI->setPixmap(QPixmap::fromImage(Maker::Logo()));
}

void TMainDlg::PrintBClick()
{
    Printing::TPrinter printer;
    if (Printing::FindPrinter(FOptions->FLastPrinter) && printer.PrinterName() != FOptions->FLastPrinter)
        printer.SetPrinterByName(FOptions->FLastPrinter);
    printer.Device().setPageOrientation(QPageLayout::Portrait);
    printer.Device().setDocName(QStringLiteral("Zandrel Info"));
    printer.SetOutputFile(QStringLiteral("Zandrel Settings.pdf"));
    if (!printer.ExecDialog(this))
        return;
    FOptions->FLastPrinter = printer.PrinterName();
    FOptions->SaveToIni();

    auto caption = [this](const char* name, const char* fallback) {
        const QLabel* l = findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QString::fromUtf8(fallback);
    };
    SettingsPrintout::TPage page;
    page.BreakFreqCaption = caption("BreakFreqCaptionL", "Brake frequency:");
    page.BreakFreq = BreakFreqCB->currentText();
    page.BreakFreqUnit = caption("BreakFreqUnitL", "Hz");
    page.CLimitOn = CLimitCB->isChecked();
    page.CLimit = QString::number(CLimitE->value());
    page.CLimitUnit = caption("CLimitUnitL", "A");
    page.BreakCaption = caption("BreakCaptionL", "Brake:");
    page.Break = QString::number(BreakE->value());
    page.PercentUnit = caption("BreakUnitL", "%");
    page.AutoBreakCaption = AutoBreakCB->text();
    page.AutoBreak = QString::number(AutoBreakE->value());
    page.AutoRollCaption = AutoRollCB->text();
    page.AutoRoll = QString::number(AutoRollE->value());
    page.FullThrottleCaption = caption("FullThrottleCaptionL", "Full throttle:");
    page.FullThrottle = FullThrottleL->text();
    page.MicrosUnit = caption("FullThrottleUnitL", "\u00B5s");
    page.NeutralCaption = caption("NeutralCaptionL", "Neutral:");
    page.Neutral = NeutralL->text();
    page.FullBreakCaption = caption("FullBreakCaptionL", "Full brake:");
    page.FullBreak = FullBreakL->text();
    page.UserCounterCaption = caption("UserCounterCaptionL", "User Counter:");
    page.UserCounter = UserCounterL->text();
    page.DevicePanel = StatusBar->PanelText(1);
    page.SerialPanel = StatusBar->PanelText(2);
    page.VersionPanel = StatusBar->PanelText(3);
    page.Date = FormatShortDate(DateTimeNow());
    page.DataFileName = FDataFileName;

    TPrinting printing(*this);
    QPainter p;
    if (!p.begin(&printer.Device())) {
        Msg::MessageDlg(QStringLiteral("Printing on \"%1\" could not be started!").arg(printer.PrinterName()),
                        Msg::DialogKind::Error, Msg::Buttons::Ok, this);
        return;
    }
    const Printing::DeviceCaps caps = printer.Caps();
    SettingsPrintout::TMeasures m;
    m.x0 = caps.physicalOffsetX;
    m.y0 = caps.physicalOffsetY;
    // The printable area: the painter's origin is its top left corner.
    m.W = caps.horzRes;
    m.H = caps.vertRes;
    SettingsPrintout::PrintPage(p, m, font(), PrintLogoI->pixmap().toImage(), page,
                                [this](QPainter& printer, const QPoint& topLeft, double scale, bool measureOnly) {
                                    return measureOnly ? FGraph->PrintedCorner(printer, topLeft, scale)
                                                       : FGraph->PrintAt(printer, topLeft, scale, true);
                                });
    p.end();
}
