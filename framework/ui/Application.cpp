#include "framework/ui/Application.h"

#include "framework/ui/MessageBox.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error."));
    }
    return false;
}

void ShowException(const QString& what)
{
    QString text = what.isEmpty() ? QStringLiteral("Unknown error.") : what;
    // The standard box adds a full stop only after a character above '.' in the code table,
    // so "!" or ")" end a message as they are while "?" still gets one.
    if (text.back() > QChar('.'))
        text += '.';
    Msg::Show(nullptr, text, QCoreApplication::applicationName(), Msg::Icon::Stop, Msg::Buttons::Ok);
}

THourglass::THourglass() : m_active(qGuiApp != nullptr)
{
    // Plain tools without a GUI application have no cursor to change.
    if (m_active)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

THourglass::~THourglass()
{
    if (m_active && qGuiApp)
        QApplication::restoreOverrideCursor();
}
