#include "framework/ui/Form.h"

#include "framework/ui/Components.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

void CentreOnScreen(QWidget* window, const QScreen* screen)
{
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

TForm::TForm(QWidget* parent, const QString& name, const QString& caption, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void TForm::FormKeyDown(QKeyEvent* event)
{
    event->ignore();
}

void TForm::PreviewKeys(QWidget* control)
{
    control->installEventFilter(this);
}

void TForm::FixedLayout(int width, int height)
{
    QFont form(QStringLiteral("Arial"));
    form.setPointSize(8);
    setFont(form);
    setFixedSize(width, height);
}

void TForm::AddCloseButton()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}

QToolButton* TForm::AddToolButton(const char* name, const char* caption, const char* hint,
                                  QStyle::StandardPixmap glyph, int left, int top)
{
    auto* b = Components::ToolBarButton(Place(new QToolButton(this), name, left, top, 50, 44), caption, hint, glyph);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool TForm::CloseOnEscape(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    reject();
    return true;
}

void TForm::EnterRunsEscapeCloses(QKeyEvent* event, const std::function<void()>& action)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        action();
        return;
    default:
        if (!CloseOnEscape(event))
            event->ignore();
    }
}

void TForm::ShowHourglass()
{
    if (!FHourglass)
        FHourglass.emplace();
}

void TForm::RestoreCursor()
{
    FHourglass.reset();
}

void TForm::SetProgress(QProgressBar* bar, int value)
{
    if (bar->value() != value) {
        bar->setValue(value);
        bar->repaint();
    }
}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        FormHide();
    QDialog::hideEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        FormKeyDown(key);
        if (key->isAccepted())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}
