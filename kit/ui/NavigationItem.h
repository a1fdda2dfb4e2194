#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/BarItemObservers.h"

namespace kit {

class BarButtonItem;
class View;

// What a navigation bar shows for one screen: its title (or a view in its place), the buttons on
// either side, and the back button the next screen shows for it. Left items replace the back
// button. Right items go from the right edge inwards: the first is right-most.
class NavigationItem {
 public:
  NavigationItem() = default;
  explicit NavigationItem(std::string title) : title_(std::move(title)) {}
  NavigationItem(const NavigationItem&) = delete;
  NavigationItem& operator=(const NavigationItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Shown instead of the title, at its own size, centred.
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  // The first of the items on that side; nullptr clears the side.
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return leftItems_; }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return rightItems_; }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

  // The title of the back button on the screen pushed after this one; unset: this title.
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backItem_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides, bool animated = false);

  // Kit-internal: the bar showing the item.
  BarItemObservers& observers() { return observers_; }

 private:
  void changed() const { observers_.notify(); }

  std::string title_;
  std::shared_ptr<View> titleView_;
  std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
  std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
  std::shared_ptr<BarButtonItem> backItem_;
  bool hidesBackButton_ = false;
  BarItemObservers observers_;
};

}  // namespace kit
