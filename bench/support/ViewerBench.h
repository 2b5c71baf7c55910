#pragma once
// The viewer's windows for a GUI bench: header only, since bench/support goes into every bench
// and only the viewer's benches link the viewer.
#include "devicelink/ui/Splash.h"
#include "framework/ui/Application.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"

#include <QDir>
#include <QTemporaryDir>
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
