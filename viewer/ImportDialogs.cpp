#include "viewer/ImportDialogs.h"

#include <QDialog>

#if __has_include("viewer/USBImport.h")
#include "viewer/USBImport.h"
#define KALVO_HAS_USB_IMPORT 1
#endif
#if __has_include("viewer/RS232Kalvo.h")
#include "viewer/RS232Kalvo.h"
#define KALVO_HAS_RS232_IMPORT 1
#endif
#if __has_include("devicelink/Bootloader.h")
#include "devicelink/Bootloader.h"
#define KALVO_HAS_BOOTLOADER 1
#endif

namespace ImportDialogs {
namespace {

std::function<int(bool)>& Runner()
{
    static std::function<int(bool)> runner;
    return runner;
}

// Until a dialog exists it never reports a completed transfer.
class TPendingDlg : public QDialog {
public:
    TPendingDlg(QWidget* parent, const char* name) : QDialog(parent) { setObjectName(QString::fromLatin1(name)); }
    int ImportFailed = 1;
};

#ifndef KALVO_HAS_USB_IMPORT
TPendingDlg* USBImportDlg = nullptr;
#endif
#ifndef KALVO_HAS_RS232_IMPORT
TPendingDlg* RS232KalvoDlg = nullptr;
#endif
#ifndef KALVO_HAS_BOOTLOADER
QDialog* BootloaderDlg = nullptr;
#endif

template <typename T>
int ShowImport(T* dialog)
{
    if (!dialog)
        return 1;
    dialog->exec();
    return dialog->ImportFailed;
}

} // namespace

QWidget* CreateRS232Kalvo(QWidget* parent)
{
#ifdef KALVO_HAS_RS232_IMPORT
    RS232KalvoDlg = new TRS232KalvoDlg(parent);
#else
    RS232KalvoDlg = new TPendingDlg(parent, "RS232KalvoDlg");
#endif
    return RS232KalvoDlg;
}

QWidget* CreateUSBImport(QWidget* parent)
{
#ifdef KALVO_HAS_USB_IMPORT
    USBImportDlg = new TUSBImportDlg(parent);
#else
    USBImportDlg = new TPendingDlg(parent, "USBImportDlg");
#endif
    return USBImportDlg;
}

QWidget* CreateBootloader(QWidget* parent)
{
#ifdef KALVO_HAS_BOOTLOADER
    BootloaderDlg = new TBootloaderDlg(parent);
#else
    BootloaderDlg = new TPendingDlg(parent, "BootloaderDlg");
#endif
    return BootloaderDlg;
}

void DestroyAll()
{
    delete BootloaderDlg;
    BootloaderDlg = nullptr;
    delete USBImportDlg;
    USBImportDlg = nullptr;
    delete RS232KalvoDlg;
    RS232KalvoDlg = nullptr;
}

int Run(bool useUSB)
{
    if (Runner())
        return Runner()(useUSB);
    return useUSB ? ShowImport(USBImportDlg) : ShowImport(RS232KalvoDlg);
}

void SetRunner(std::function<int(bool)> runner)
{
    Runner() = std::move(runner);
}

} // namespace ImportDialogs
