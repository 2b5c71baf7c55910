#include "viewer/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The region to paint, as the painter's own clip: a handler can ask the canvas which part is
    // wanted and leave the rest alone (a long table paints the rows on show, not all of them).
    painter.setClipRegion(event->region());
    FCanvas = &painter;
    struct Reset {
        QPainter*& p;
        ~Reset() { p = nullptr; }
    } reset{FCanvas};
    emit Paint(this);
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(this, event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click(this);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(this, event->position().toPoint().x(), event->position().toPoint().y());
}
