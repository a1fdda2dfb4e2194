#pragma once

#include <cstdint>

#include "kit/gfx/Geometry.h"

enum class PMRMenuArrowDirection : std::int32_t { none = 0, up = 1, down = 2, left = 3, right = 4 };

// Where the popup menu goes beside a rectangle of its host: below, above, right or left of it,
// the first that fits, else centred without an arrow.
struct PMRMenuPlacement {
  static constexpr double arrowSize = 9;
  static constexpr double margin = 5;

  // `host` is the host's size, `content` the rows' size, `target` the rectangle pointed at.
  static PMRMenuPlacement place(kit::Size host, kit::Size content, kit::Rect target);

  // The arrow's tip in the host when the menu has `frame`.
  kit::Point arrowPoint(kit::Rect frame) const;

  kit::Rect frame;
  kit::Point contentOrigin;
  PMRMenuArrowDirection arrowDirection = PMRMenuArrowDirection::none;
  double arrowPosition = 0;  // the tip's offset along the menu's edge
};
