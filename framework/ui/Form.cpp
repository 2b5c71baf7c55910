#include "framework/ui/Form.h"

#include "framework/Mnemonic.h"
#include "framework/ui/Components.h"

#include <QAbstractButton>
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
    return b;
}

QAbstractButton* TForm::CaptionButton(const QKeyEvent* event, std::initializer_list<QAbstractButton*> buttons)
{
    QStringList captions;
    QList<bool> usable;
    for (const QAbstractButton* b : buttons) {
        captions << b->text();
        usable << (b->isEnabled() && !b->isHidden());
    }
    const int i = Keys::AcceleratorIndex(Keys::KeyLetter(event->key()), captions, usable);
    return i < 0 ? nullptr : std::data(buttons)[i];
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
        FPreviewed = {key, key->timestamp(), key->key()};
        const bool handed = key->isAccepted();
        FormKeyDown(key);
        if (key->isAccepted())
            return true;
        // The control gets the key as the application handed it. Left ignored, a key the control
        // acts on without accepting climbs on to the form: a Tab would move the focus twice.
        key->setAccepted(handed);
    }
    return QDialog::eventFilter(watched, event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // A key the form saw first and passed on comes back here when its control ignores it.
    if (event == FPreviewed.Event && event->timestamp() == FPreviewed.Timestamp && event->key() == FPreviewed.Key) {
        FPreviewed = {};
        QDialog::keyPressEvent(event);
        return;
    }
    FormKeyDown(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}
