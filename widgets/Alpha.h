#pragma once

#include <memory>

#include "kit/gfx/Color.h"

namespace kit {
class NavigationBar;
class View;
}  // namespace kit

// A coloured, possibly transparent layer behind a navigation bar's content, so a screen can
// make its bar see-through (brand colour at alpha 0) or tint it. The bar owns the layer as its
// bottom-most subview; there is at most one per bar.
class Alpha {
 public:
  Alpha() = delete;

  // On first use clears the bar's background image and puts in the layer, which covers the
  // bar (status bar area included), takes no touches and follows the bar's size; then colours it.
  static void setBackGroundAlphaColor(kit::NavigationBar& bar, kit::Color color);
  // The bar's layer, or nullptr before the first colour.
  static std::shared_ptr<kit::View> overlay(const kit::NavigationBar& bar);
  // Takes the layer and the background image away.
  static void reset(kit::NavigationBar& bar);
};
