#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/View.h"
#include "widgets/PMRMenuItem.h"
#include "widgets/PMRMenuPlacement.h"
#include "widgets/PMRMenuStyle.h"

// One popup menu: its rows on a tinted body with an arrow at the rectangle it was opened from.
// It grows out of the arrow's tip when shown and shrinks back into it when dismissed. The look
// is fixed when the menu is made, so later changes to the class-wide settings leave it alone.
class PMRMenuView : public kit::View {
 public:
  using SelectedItem = std::function<void(long index, PMRMenuItem& item)>;

  static constexpr double animationSeconds = 0.2;

  explicit PMRMenuView(PMRMenuStyle style);

  // Builds the rows, places the menu beside `rect` (in `host`'s coordinates) on a clear overlay
  // over the host, and grows it open.
  void showMenuInView(const std::shared_ptr<kit::View>& host, kit::Rect rect,
                      std::vector<std::shared_ptr<PMRMenuItem>> items, SelectedItem selected);
  // Nothing when not shown. Takes the overlay away with the menu.
  void dismissMenu(bool animated);
  // A row's button: closes the menu, runs the item's action, then the selection block.
  void performAction(kit::Button& row);

  kit::Point arrowPoint() const { return placement_.arrowPoint(frame()); }
  PMRMenuArrowDirection arrowDirection() const { return placement_.arrowDirection; }
  double arrowPosition() const { return placement_.arrowPosition; }
  const std::vector<std::shared_ptr<PMRMenuItem>>& menuItems() const { return menuItems_; }
  const std::shared_ptr<kit::View>& contentView() const { return contentView_; }
  const PMRMenuStyle& style() const { return style_; }

  void draw(kit::Canvas& canvas) override;

 private:
  void removeWithOverlay();
  kit::Rect tipRect() const;

  PMRMenuStyle style_;
  PMRMenuPlacement placement_;
  std::vector<std::shared_ptr<PMRMenuItem>> menuItems_;
  SelectedItem selectedItem_;
  std::shared_ptr<kit::View> contentView_;
};
