#pragma once
// Small helpers the main window's files share: component creation by name and bounds.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace ShowParts {

inline const char* const kCompanyName = "Dravelmont";
inline constexpr uint32_t kCream = 0xF0FBFF;
inline constexpr uint32_t kSilver = 0xC0C0C0;

template <typename T>
T* Make(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A panel with a raised edge on its right side only. Painted here rather than by a style sheet,
// because a style sheet on the panel hands its labels the application font instead of the window's.
class TEdgePanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.fillRect(width() - 2, 0, 1, height(), palette().light());
        p.fillRect(width() - 1, 0, 1, height(), palette().dark());
    }
};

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

inline QString FileNamePart(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.mid(p.lastIndexOf('/') + 1);
}

inline QString FolderPart(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.left(p.lastIndexOf('/') + 1);
}

inline void SetBounds(QWidget* w, const QRect& r)
{
    w->setGeometry(r.left(), r.top(), std::max(r.width(), 0), std::max(r.height(), 0));
}

inline int Right(const QWidget* w) { return w->x() + w->width(); }

} // namespace ShowParts
