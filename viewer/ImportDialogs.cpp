#include "viewer/ImportDialogs.h"

#include "devicelink/ui/Bootloader.h"
#include "viewer/RS232Kalvo.h"
#include "viewer/USBImport.h"

namespace ImportDialogs {
namespace {

std::function<int(bool)>& Runner()
{
    static std::function<int(bool)> runner;
    return runner;
}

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
    RS232KalvoDlg = new TRS232KalvoDlg(parent);
    return RS232KalvoDlg;
}

QWidget* CreateUSBImport(QWidget* parent)
{
    USBImportDlg = new TUSBImportDlg(parent);
    return USBImportDlg;
}

QWidget* CreateBootloader(QWidget* parent)
{
    BootloaderDlg = new TBootloaderDlg(parent);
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
