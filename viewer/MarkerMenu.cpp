#include "viewer/MarkerMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int BarGap = 5; // room for the bar between two columns
constexpr int Padding = 12;
} // namespace

TMarkerMenuGrid::TMarkerMenuGrid(int count, QWidget* parent)
    : QWidget(parent), m_entries(SectionMarkers::DeleteMenu(count))
{
    setObjectName(QStringLiteral("LoescheMarkerGrid"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_columns = SectionMarkers::DeleteMenuColumns(count);
    m_rows = std::min(std::max(count, 1), SectionMarkers::EntriesPerColumn);
    const QFontMetrics fm(font());
    int widest = fm.horizontalAdvance(QStringLiteral("All"));
    if (count > 0)
        widest = std::max(widest, fm.horizontalAdvance(QString::number(count)));
    m_cellWidth = widest + 2 * Padding;
    m_cellHeight = fm.height() + 6;
    setFixedSize(sizeHint());
}

QSize TMarkerMenuGrid::sizeHint() const
{
    return QSize(m_columns * m_cellWidth + std::max(m_columns - 1, 0) * BarGap, m_rows * m_cellHeight);
}

QRect TMarkerMenuGrid::EntryRect(int index) const
{
    if (index < 0 || index >= EntryCount())
        return {};
    const SectionMarkers::TMenuEntry& e = m_entries[std::size_t(index)];
    return QRect(e.Column * (m_cellWidth + BarGap), e.Row * m_cellHeight, m_cellWidth, m_cellHeight);
}

int TMarkerMenuGrid::EntryAt(const QPoint& point) const
{
    const int span = m_cellWidth + BarGap;
    if (point.x() < 0 || point.y() < 0 || span <= 0 || m_cellHeight <= 0)
        return -1;
    const int column = point.x() / span, row = point.y() / m_cellHeight;
    if (point.x() % span >= m_cellWidth)
        return -1;
    // Numbered entries fill the columns before "All" 25 at a time.
    if (column == m_columns - 1)
        return row == 0 ? EntryCount() - 1 : -1;
    const int index = column * SectionMarkers::EntriesPerColumn + row;
    return row < SectionMarkers::EntriesPerColumn && index < EntryCount() - 1 ? index : -1;
}

void TMarkerMenuGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Mid));
    for (int c = 1; c < m_columns; ++c) {
        const int x = c * (m_cellWidth + BarGap) - BarGap / 2 - 1;
        p.drawLine(x, 0, x, height());
    }
    const QFontMetrics fm(font());
    for (int i = 0; i < EntryCount(); ++i) {
        const QRect r = EntryRect(i);
        const bool hot = i == m_hover;
        if (hot)
            p.fillRect(r, pal.color(QPalette::Highlight));
        p.setPen(pal.color(hot ? QPalette::HighlightedText : QPalette::WindowText));
        p.drawText(r.adjusted(Padding, 0, -Padding / 2, 0), Qt::AlignLeft | Qt::AlignVCenter, Caption(i));
    }
}

void TMarkerMenuGrid::Hover(int index)
{
    if (index == m_hover)
        return;
    m_hover = index;
    update();
}

void TMarkerMenuGrid::mouseMoveEvent(QMouseEvent* event)
{
    Hover(EntryAt(event->position().toPoint()));
}

void TMarkerMenuGrid::leaveEvent(QEvent*)
{
    Hover(-1);
}

void TMarkerMenuGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = EntryAt(event->position().toPoint());
    if (index >= 0)
        emit Chosen(index);
}

void TMarkerMenuGrid::keyPressEvent(QKeyEvent* event)
{
    const int last = EntryCount() - 1;
    int i = m_hover;
    switch (event->key()) {
    case Qt::Key_Down: i = i < 0 ? 0 : std::min(i + 1, last); break;
    case Qt::Key_Up: i = i < 0 ? 0 : std::max(i - 1, 0); break;
    case Qt::Key_Right: i = i < 0 ? 0 : std::min(i + SectionMarkers::EntriesPerColumn, last); break;
    case Qt::Key_Left: i = i < 0 ? 0 : std::max(i - SectionMarkers::EntriesPerColumn, 0); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (i >= 0)
            emit Chosen(i);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    Hover(i);
}
