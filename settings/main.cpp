// The settings program Zandrel: creates its windows and runs until the main window has closed.
#include "framework/ui/Application.h"
#include "framework/ui/Form.h"
#include "settings/Main.h"
#include "settings/ZandrelWindows.h"

#include <QScreen>

#include <exception>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Zandrel"));
    try {
        ZandrelWindows::CreateAll();
        MainDlg->show();
        // Centred on the screen once it has its width.
        CentreOnScreen(MainDlg, MainDlg->screen());
        TApplication::exec();
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    ZandrelWindows::DestroyAll();
    return 0;
}
