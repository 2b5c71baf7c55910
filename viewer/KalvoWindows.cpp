#include "viewer/KalvoWindows.h"

#include "runs/Global.h"
#include "viewer/Histo.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Info.h"
#include "viewer/Load.h"
#include "viewer/Save.h"
#include "devicelink/ui/Splash.h"
#include "devicelink/ui/Wait.h"
#include "viewer/SetOptions.h"
#include "viewer/Show.h"

#include <QApplication>

namespace KalvoWindows {
namespace {
QStringList& Order()
{
    static QStringList order;
    return order;
}
// The class of each window, or its object name for a plain dialog standing in for one.
void Note(const QObject* window, const char* fallback)
{
    if (!window) {
        Order().append(QString::fromLatin1(fallback));
        return;
    }
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    Order().append(cls.startsWith('T') ? cls : window->objectName());
}
} // namespace

void CreateAll()
{
    Order().clear();
    ShowDlg = new TShowDlg(nullptr);
    Note(ShowDlg, "ShowDlg");
    SplashDlg = new TSplashDlg(nullptr);
    // Only the main window keeps the program running.
    SplashDlg->setAttribute(Qt::WA_QuitOnClose, false);
    Note(SplashDlg, "SplashDlg");
    SplashDlg->show();
    SplashDlg->repaint();
    Note(ImportDialogs::CreateRS232Kalvo(ShowDlg), "RS232KalvoDlg");
    WaitDlg = new TWaitDlg(ShowDlg);
    Note(WaitDlg, "WaitDlg");
    // Windows of their own: their components bear names that the main window's bear too
    // (LoadB, SaveB, ScrollBox, PaintBox, ...), which a search of the main window must not find.
    // DestroyAll frees them.
    LoadDlg = new TLoadDlg(nullptr);
    LoadDlg->setAttribute(Qt::WA_QuitOnClose, false);
    Note(LoadDlg, "LoadDlg");
    SaveDlg = new TSaveDlg(nullptr);
    SaveDlg->setAttribute(Qt::WA_QuitOnClose, false);
    Note(SaveDlg, "SaveDlg");
    HistoDlg = new THistoDlg(ShowDlg);
    Note(HistoDlg, "HistoDlg");
    InfoDlg = new TInfoDlg(ShowDlg);
    Note(InfoDlg, "InfoDlg");
    SetOptionsDlg = new TSetOptionsDlg(ShowDlg);
    Note(SetOptionsDlg, "SetOptionsDlg");
    Note(ImportDialogs::CreateUSBImport(ShowDlg), "USBImportDlg");
    Note(ImportDialogs::CreateBootloader(ShowDlg), "BootloaderDlg");
}

void DestroyAll()
{
    ImportDialogs::DestroyAll();
    delete SetOptionsDlg;
    SetOptionsDlg = nullptr;
    delete InfoDlg;
    InfoDlg = nullptr;
    delete HistoDlg;
    HistoDlg = nullptr;
    delete SaveDlg;
    SaveDlg = nullptr;
    delete LoadDlg;
    LoadDlg = nullptr;
    delete WaitDlg;
    WaitDlg = nullptr;
    delete SplashDlg;
    SplashDlg = nullptr;
    delete ShowDlg;
    ShowDlg = nullptr;
    delete GlobalDlg;
    GlobalDlg = nullptr;
}

const QStringList& CreationOrder()
{
    return Order();
}

} // namespace KalvoWindows
