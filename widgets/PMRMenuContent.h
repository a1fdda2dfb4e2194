#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"
#include "widgets/PMRMenuItem.h"

// The popup menu's column of rows: an icon column when any row has an icon, a title per row, a
// button over every tappable row (tagged with the row's index) and a line between rows.
class PMRMenuContent {
 public:
  static constexpr double minimumSide = 40;
  static constexpr double sidePadding = 16;
  static constexpr double rowGap = 2;
  static constexpr const char* lineImage = "blue_line";

  // The rows, sized to the widest and tallest; nullptr without items. `font` serves rows with
  // no font of their own; `tapped` is each tappable row's action.
  static std::shared_ptr<kit::View> make(const std::vector<std::shared_ptr<PMRMenuItem>>& items, const kit::Font& font,
                                         const std::function<void(kit::Button& row)>& tapped);

 private:
  PMRMenuContent() = delete;
};
