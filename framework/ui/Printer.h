#pragma once
// The printer of the print-outs: an installed printer chosen by name, the measures the
// print-outs lay their pages out with, and a seam that sends print-outs to a PDF file.
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace Printing {

// Names of the installed printers, or the seam's printers while a ScopedPdfPrinting lives.
QStringList PrinterNames();
// The installed printer of that name, an exact match first, then one differing only in case.
std::optional<QString> FindPrinter(const QString& name);

// What the print-outs read of a printer, in device pixels of the current orientation.
struct DeviceCaps {
    int physicalOffsetX = 0; // unprintable margins at the left and the top
    int physicalOffsetY = 0;
    int physicalWidth = 0; // the whole sheet
    int physicalHeight = 0;
    int horzRes = 0; // the printable area
    int vertRes = 0;
    int logPixelsX = 0;
    int logPixelsY = 0;
};

// One print-out's printer. It starts on the system's default printer; painting on Device()
// starts at the printable area's top left corner.
class TPrinter {
public:
    TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QPrinter& Device() { return m_printer; }
    // The current printer's name; empty when none is installed.
    QString PrinterName() const;
    // Makes the installed printer of that name current; false, and nothing changed, when
    // there is none.
    bool SetPrinterByName(const QString& name);
    // The file the print dialog proposes for printing to a file, in place of one made from
    // the job title (a title with a folder in it gave a path that cannot be written). The
    // current printer stays current: only choosing the dialog's file entry prints to a file.
    void SetOutputFile(const QString& path);
    // The print dialog; true when confirmed, and then the chosen printer is current.
    bool ExecDialog(QWidget* parent = nullptr);
    DeviceCaps Caps() const;

private:
    QPrinter m_printer;
    QString m_seamPrinter; // the current printer under the seam
};

// Tests: while it lives, every TPrinter prints into the PDF file (each job rewrites it), the
// given names are the installed printers (the first one the default), and print dialogs
// are answered without a window.
class ScopedPdfPrinting {
public:
    explicit ScopedPdfPrinting(QString pdfFile, QStringList printerNames = {QStringLiteral("PDF Printer")});
    ~ScopedPdfPrinting();
    ScopedPdfPrinting(const ScopedPdfPrinting&) = delete;
    ScopedPdfPrinting& operator=(const ScopedPdfPrinting&) = delete;

    // How the following dialogs end: confirmed, on the printer named (empty: the one
    // preselected), or cancelled.
    void AnswerDialogs(bool confirm, QString choose = {});

    const QString& PdfFile() const { return m_pdfFile; }
    const QStringList& PrinterNames() const { return m_printerNames; }
    int DialogCount() const { return m_dialogCount; }
    // The current printer when the last dialog opened.
    const QString& PreselectedPrinter() const { return m_preselected; }

private:
    friend class TPrinter;
    bool answer(const QString& current, QString& chosen);

    QString m_pdfFile;
    QStringList m_printerNames;
    bool m_confirm = true;
    QString m_choose;
    int m_dialogCount = 0;
    QString m_preselected;
    ScopedPdfPrinting* m_previous = nullptr;
};

} // namespace Printing
