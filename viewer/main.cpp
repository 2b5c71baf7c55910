// The viewer Kalvo: creates its windows and runs until the main window has closed.
#include "framework/ui/Application.h"
#include "framework/ui/Form.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"

#include <QScreen>

#include <exception>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Kalvo"));
    try {
        KalvoWindows::CreateAll();
        // Restored, the window sits in the middle of the screen.
        CentreOnScreen(ShowDlg, ShowDlg->screen());
        ShowDlg->showMaximized();
        TApplication::exec();
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    KalvoWindows::DestroyAll();
    return 0;
}
