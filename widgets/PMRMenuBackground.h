#pragma once

#include "kit/gfx/Canvas.h"
#include "widgets/PMRMenuPlacement.h"
#include "widgets/PMRMenuStyle.h"

// The popup menu's arrow and its rounded body, filled with a gradient of the tint colour from
// the arrow's side (top to bottom, or left to right for a sideways arrow).
class PMRMenuBackground {
 public:
  static constexpr double cornerRadius = 5;
  static constexpr double arrowDepth = 12;  // its base lies 3 points inside the body
  static constexpr double darkening = 0.2;

  static kit::Color startColor(const PMRMenuStyle& style);
  static kit::Color endColor(const PMRMenuStyle& style);
  static void draw(kit::Canvas& canvas, kit::Rect bounds, PMRMenuArrowDirection direction, double arrowPosition,
                   const PMRMenuStyle& style);

 private:
  PMRMenuBackground() = delete;
};
