#include "widgets/PMRMenuOverlay.h"

#include "widgets/PMRMenuView.h"

PMRMenuOverlay::PMRMenuOverlay(kit::Rect frame) : kit::View(frame) { setBackgroundColor(kit::Color::clearColor()); }

void PMRMenuOverlay::touchesEnded(const kit::Touches& touches) {
  (void)touches;
  // Copied first: each dismissal takes a menu out of the subviews.
  const auto menus = subviews();
  for (const auto& view : menus) {
    if (auto menu = std::dynamic_pointer_cast<PMRMenuView>(view)) menu->dismissMenu(true);
  }
}
