#include "devicelink/Wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyleOptionProgressBar>

TWaitDlg* WaitDlg = nullptr;

namespace {

// Callers start with range 0..0 before they know the count; that is an empty bar here,
// not Qt's busy animation.
class WaitProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (minimum() != maximum()) {
            QProgressBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 0;
        style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
    }
};

} // namespace

TWaitDlg::TWaitDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WaitDlg"));
    setWindowTitle(QStringLiteral("Please wait"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(335, 62);
    setModal(false);

    TextL = new QLabel(this);
    TextL->setObjectName(QStringLiteral("TextL"));
    TextL->setGeometry(8, 8, 319, 16);

    ProgressBar = new WaitProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(18, 32, 298, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
}

TWaitDlg::~TWaitDlg()
{
    // Destroyed while shown: the hourglass must not outlive the window.
    if (m_hourglass && qGuiApp)
        QApplication::restoreOverrideCursor();
}

void TWaitDlg::FormShow()
{
    if (m_hourglass)
        return;
    const QCursor* current = QApplication::overrideCursor();
    FOldCursor = current ? std::optional<QCursor>(*current) : std::nullopt;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_hourglass = true;
}

void TWaitDlg::FormHide()
{
    if (!m_hourglass)
        return;
    // Our own entry comes off the stack, which leaves the kept cursor in force.
    QApplication::restoreOverrideCursor();
    m_hourglass = false;
}

void TWaitDlg::FormActivate()
{
    repaint();
}

void TWaitDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TWaitDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

bool TWaitDlg::event(QEvent* event)
{
    const bool result = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TWaitDlg::keyPressEvent(QKeyEvent* event)
{
    // Not a dialog to dismiss: Escape must not hide it while the work goes on.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
