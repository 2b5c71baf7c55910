#include "settings/ZandrelWindows.h"

#include "devicelink/ui/Bootloader.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"
#include "settings/Compile.h"
#include "settings/Info2.h"
#include "settings/Main.h"

#include <QDialog>

namespace ZandrelWindows {
namespace {

QStringList& Order()
{
    static QStringList order;
    return order;
}

QDialog*& Info2()
{
    static QDialog* dialog = nullptr;
    return dialog;
}

QDialog*& Compile()
{
    static QDialog* dialog = nullptr;
    return dialog;
}

void Note(const QObject* window)
{
    Order().append(window->objectName());
}

} // namespace

void CreateAll()
{
    Order().clear();
    MainDlg = new TMainDlg(nullptr);
    Note(MainDlg);
    SplashDlg = new TSplashDlg(nullptr);
    // Only the main window keeps the program running.
    SplashDlg->setAttribute(Qt::WA_QuitOnClose, false);
    Note(SplashDlg);
    SplashDlg->show();
    SplashDlg->repaint();
    Info2() = new TInfo2Dlg(MainDlg);
    Note(Info2());
    CompileDlg = new TCompileDlg(MainDlg);
    Compile() = CompileDlg;
    Note(Compile());
    WaitDlg = new TWaitDlg(MainDlg);
    Note(WaitDlg);
    BootloaderDlg = new TBootloaderDlg(MainDlg);
    Note(BootloaderDlg);
}

void DestroyAll()
{
    delete BootloaderDlg;
    BootloaderDlg = nullptr;
    delete WaitDlg;
    WaitDlg = nullptr;
    delete Compile();
    Compile() = nullptr;
    CompileDlg = nullptr;
    delete Info2();
    Info2() = nullptr;
    delete SplashDlg;
    SplashDlg = nullptr;
    delete MainDlg;
    MainDlg = nullptr;
}

const QStringList& CreationOrder()
{
    return Order();
}

QDialog* Info2Window()
{
    return Info2();
}

QDialog* CompileWindow()
{
    return Compile();
}

} // namespace ZandrelWindows
