#pragma once
// The base of the programs' dialogs: the form's own OnShow/OnHide/OnKeyDown handlers, run from
// the window's own (non-spontaneous) show and hide and, with key preview, once per key before
// its controls.
#include "framework/ui/Application.h"

#include <QDialog>
#include <QStyle>
#include <functional>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QProgressBar;
class QToolButton;
class QScreen;

// Moves a window, frame and all, to the middle of the screen's free area; no screen, no move.
void CentreOnScreen(QWidget* window, const QScreen* screen);

class TForm : public QDialog {
    Q_OBJECT
public:
    // The fixed dialog border: a caption with the system menu and the close box only.
    static constexpr Qt::WindowFlags DialogBorder =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

    TForm(QWidget* parent, const QString& name, const QString& caption, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void FormShow() {}
    virtual void FormHide() {}

protected:
    // Accept the key to keep it from the control and the dialog; the default passes it on.
    virtual void FormKeyDown(QKeyEvent* event);
    // The form sees this control's keys first.
    void PreviewKeys(QWidget* control);

    // The Arial 8 the forms were laid out in, at a size the user cannot change.
    void FixedLayout(int width, int height);
    // A control of the form's design, under its name at its place.
    template <class Control>
    static Control* Place(Control* control, const char* name, int left, int top, int width, int height)
    {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(left, top, width, height);
        return control;
    }
    // A "Close" button that dismisses the window.
    void AddCloseButton();
    // A 50x44 tool-bar button of the form; it takes no focus, so the form's keys stay with the form.
    QToolButton* AddToolButton(const char* name, const char* caption, const char* hint, QStyle::StandardPixmap glyph,
                               int left, int top);

    // The button among these whose caption underlines the key's letter, when it is shown and
    // enabled; null for every other key. Which modifiers may come with the letter is the window's
    // rule.
    static QAbstractButton* CaptionButton(const QKeyEvent* event, std::initializer_list<QAbstractButton*> buttons);

    // Escape closes the dialog; true when the key was Escape.
    bool CloseOnEscape(QKeyEvent* event);
    // Enter (either key) runs the dialog's action and Escape closes it; other keys go on.
    void EnterRunsEscapeCloses(QKeyEvent* event, const std::function<void()>& action);

    // One hourglass, however often asked for, until RestoreCursor or the form's end.
    void ShowHourglass();
    void RestoreCursor();
    bool HourglassShown() const { return FHourglass.has_value(); }

    // Repainted at once: the transfers keep the event loop busy.
    static void SetProgress(QProgressBar* bar, int value);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<THourglass> FHourglass;
    // The key event the form has already seen, should its control pass it up to the form.
    struct {
        const QKeyEvent* Event = nullptr;
        quint64 Timestamp = 0;
        int Key = 0;
    } FPreviewed;
};
