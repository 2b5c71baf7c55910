// The viewer Kalvo: creates its windows and runs until the main window has closed.
#include "framework/Application.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"

#include <exception>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Kalvo"));
    try {
        KalvoWindows::CreateAll();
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
