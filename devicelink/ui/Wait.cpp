#include "devicelink/ui/Wait.h"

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
    : TForm(parent, QStringLiteral("WaitDlg"), QStringLiteral("Please wait"),
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    FixedLayout(335, 62);
    setModal(false);

    TextL = Place(new QLabel(this), "TextL", 8, 8, 319, 16);

    ProgressBar = Place(new WaitProgressBar(this), "ProgressBar", 18, 32, 298, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
}

// The hourglass ends with the window even when it is destroyed while shown.
TWaitDlg::~TWaitDlg() = default;

void TWaitDlg::FormShow()
{
    if (HourglassShown())
        return;
    const QCursor* current = QApplication::overrideCursor();
    FOldCursor = current ? std::optional<QCursor>(*current) : std::nullopt;
    ShowHourglass();
}

void TWaitDlg::FormHide()
{
    // Our own entry comes off the stack, which leaves the kept cursor in force.
    RestoreCursor();
}

void TWaitDlg::FormActivate()
{
    repaint();
}

void TWaitDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        CentreOnScreen(this, QGuiApplication::primaryScreen());
    TForm::showEvent(event);
}

bool TWaitDlg::event(QEvent* event)
{
    const bool result = TForm::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TWaitDlg::FormKeyDown(QKeyEvent* event)
{
    // Not a dialog to dismiss: Escape must not hide it while the work goes on.
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        event->ignore();
}
