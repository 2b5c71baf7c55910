#pragma once
// Components of a window's design made under their names, so tests find them with findChild.
#include <QAction>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace Components {

template <typename T>
T* Make(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    QLabel* l = Make<QLabel>(parent, name);
    l->setText(QString::fromLatin1(text));
    return l;
}

inline QFrame* Line(QWidget* parent, const char* name)
{
    QFrame* f = Make<QFrame>(parent, name);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    f->setLineWidth(1);
    return f;
}

inline QAction* Item(QMenu* menu, const char* name, const char* text)
{
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Layout formulas can go negative on a small window; a widget takes no negative size.
inline void SetBounds(QWidget* w, const QRect& r)
{
    w->setGeometry(r.left(), r.top(), std::max(r.width(), 0), std::max(r.height(), 0));
}

inline int Right(const QWidget* w) { return w->x() + w->width(); }

// The tool bars' button look: a flat button, the caption under a 20-pixel glyph, the hint as tip.
// It is no tab stop: Tab walks the window's edits and boxes, and the letter clicks the button.
inline QToolButton* ToolBarButton(QToolButton* b, const char* caption, const char* hint, QStyle::StandardPixmap glyph)
{
    b->setFocusPolicy(Qt::NoFocus);
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(hint));
    b->setIcon(b->style()->standardIcon(glyph));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    return b;
}

// Hints stay until the mouse leaves their control.
inline void KeepHints(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            w->setToolTipDuration(2147483647);
}

} // namespace Components
