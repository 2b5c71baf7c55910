#pragma once
// The viewer's windows for a GUI bench: header only, since bench/support goes into every bench
// and only the viewer's benches link the viewer.
#include "devicelink/ui/Splash.h"
#include "framework/ui/Application.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QWindow>
#include <QtGlobal>

namespace ViewerBench {

// Without a display unless the caller names a platform; call before the application exists.
inline void PreferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// All windows in a program folder of their own, the main window shown at the given size.
struct Windows {
    QTemporaryDir folder;
    Windows(int width, int height)
    {
        SetProgramFolder(folder.path());
        KalvoWindows::CreateAll();
        SplashDlg->hide();
        ShowDlg->resize(width, height);
        ShowDlg->show();
        // repaint() paints nothing in a window the platform has not exposed yet, and a bench
        // that times a repaint would time nothing.
        const QDeadlineTimer deadline(10000);
        while (!(ShowDlg->windowHandle() && ShowDlg->windowHandle()->isExposed()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QString DataFile(const char* name) const { return QDir(folder.path()).filePath(QStringLiteral("Data/") + name); }
};

// Before the application goes: unsaved, so closing asks nothing.
inline void DestroyWindows()
{
    ShowDlg->FModified = false;
    KalvoWindows::DestroyAll();
}

} // namespace ViewerBench
