#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/BarItem.h"
#include "kit/ui/View.h"

namespace kit {

class Image;
class ImageView;
class Label;
class NavigationItem;

// The bar at the top of a navigation stack: 64 points including the 20-point status bar area.
// It draws the top item: its title (or title view) in the title attributes, its buttons in the
// tint colour, and a back button (chevron and the previous item's title) when the top item has no
// left items and an item lies below it.
//
// Subviews: first the background, an ImageView filling the bar (bar tint, background image) whose
// own subview is the hairline under the bar (an ImageView, at most 1 point high); then the content
// (title and buttons, each inside a plain container view).
class NavigationBar : public View {
 public:
  static constexpr double height = 64;
  static constexpr double statusBarHeight = 20;
  static constexpr double contentHeight = 44;
  static constexpr double edgeMargin = 16;
  static constexpr double itemSpacing = 8;

  NavigationBar();
  ~NavigationBar() override;

  // Unset: the platform's light grey.
  const std::optional<Color>& barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> color);
  // The colour of the buttons.
  const Color& tintColor() const { return tintColor_; }
  void setTintColor(Color color);
  // A translucent bar lets the screen run under it; an opaque one sits above the screen.
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  // Font and colour of the title (bold 17-point black when unset).
  const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(TitleTextAttributes attributes);
  // Drawn stretched over the bar in place of the bar tint; an opaque bar backs what it lets
  // through with the bar tint (white when unset), a translucent one with nothing.
  const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<Image> image);
  // The hairline under the bar; unset: a thin dark line.
  const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<Image> image);

  // The items of the stack, bottom first; the bar shows the last.
  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
  std::shared_ptr<NavigationItem> topItem() const;
  std::shared_ptr<NavigationItem> backItem() const;

  // Kit-internal: what the back button does (the navigation controller pops).
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  // The view standing for the top item's title: its label, or the container of its title view.
  std::shared_ptr<View> titleContainer() const { return titleContainer_; }

  void layoutSubviews() override;

 private:
  void rebuildContent();
  void observeShownItems();
  void stopObserving();
  void applyBackground();
  std::shared_ptr<View> makeBackButton(const NavigationItem& backItem);
  std::shared_ptr<View> makeTitleView(const NavigationItem& item);
  Color defaultBarColor() const;
  double titleNaturalWidth() const;

  std::optional<Color> barTintColor_;
  Color tintColor_;
  bool translucent_ = true;
  TitleTextAttributes titleAttributes_;
  std::shared_ptr<Image> backgroundImage_;
  std::shared_ptr<Image> shadowImage_;
  std::vector<std::shared_ptr<NavigationItem>> items_;
  std::vector<std::weak_ptr<BarItem>> observedButtons_;
  std::vector<std::weak_ptr<NavigationItem>> observedItems_;
  std::function<void()> backAction_;

  std::shared_ptr<ImageView> background_;
  std::shared_ptr<ImageView> shadow_;
  std::shared_ptr<View> content_;
  std::shared_ptr<View> titleContainer_;
  std::vector<std::shared_ptr<View>> leftViews_;
  std::vector<std::shared_ptr<View>> rightViews_;
};

}  // namespace kit
