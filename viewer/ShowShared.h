#pragma once
// What the main window's files share: the component helpers, its colours and path parts.
#include "framework/ui/Components.h"
#include "framework/Paths.h"

#include <QFrame>
#include <QPainter>
#include <QString>
#include <cstdint>

namespace ShowShared {

inline const char* const kCompanyName = "Dravelmont";
inline constexpr uint32_t kCream = 0xF0FBFF;
inline constexpr uint32_t kSilver = 0xC0C0C0;

using Components::Item;
using Components::Label;
using Components::Line;
using Components::Make;
using Components::Right;
using Components::SetBounds;
using Components::ToolBarButton;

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

} // namespace ShowShared
