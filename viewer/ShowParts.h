#pragma once
// What the main window's files share: the component helpers, its colours and path parts.
#include "framework/Parts.h"
#include "framework/Paths.h"

#include <QString>
#include <cstdint>

namespace ShowParts {

inline const char* const kCompanyName = "Dravelmont";
inline constexpr uint32_t kCream = 0xF0FBFF;
inline constexpr uint32_t kSilver = 0xC0C0C0;

using Parts::Item;
using Parts::Label;
using Parts::Line;
using Parts::Make;
using Parts::Right;
using Parts::SetBounds;
using Parts::ToolBarButton;

} // namespace ShowParts
