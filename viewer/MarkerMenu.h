#pragma once
// The "Delete marker" entries as one menu panel: numbered entries in columns of 25 with a bar
// between columns and "All" in a column of its own. A plain menu cannot break columns, so the
// panel sits in the submenu as a widget action and reports the chosen entry.
#include "viewer/core/SectionMarkers.h"

#include <QWidget>
#include <vector>

class TMarkerMenuGrid : public QWidget {
    Q_OBJECT
public:
    // count numbered entries, then "All" (entry index count).
    explicit TMarkerMenuGrid(int count, QWidget* parent = nullptr);

    int EntryCount() const { return int(m_entries.size()); }
    QString Caption(int index) const { return m_entries[std::size_t(index)].Caption; }
    QRect EntryRect(int index) const;
    // -1 outside every entry.
    int EntryAt(const QPoint& point) const;
    QSize sizeHint() const override;

signals:
    void Chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Hover(int index);

    std::vector<SectionMarkers::TMenuEntry> m_entries;
    int m_columns = 0, m_rows = 0, m_cellWidth = 0, m_cellHeight = 0;
    int m_hover = -1;
};
