/*
 * Keeps one screen's bar content and notifies the item's observers after each change, so a bar
 * showing it can update. setTitle and setHidesBackButton skip the notice when the value is
 * unchanged, while the view and button setters always notify. The single-item setters go through
 * the list setters.
 */
#include "kit/ui/NavigationItem.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/View.h"

namespace kit {
namespace {

// A null item gives an empty list, so setting nullptr clears that side rather than storing a null
// entry.
std::vector<std::shared_ptr<BarButtonItem>> listOf(std::shared_ptr<BarButtonItem> item) {
  if (!item) return {};
  return {std::move(item)};
}

}  // namespace

void NavigationItem::setTitle(std::string title) {
  if (title == title_) return;
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

// Null when the side is empty, otherwise the list's first item.
std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
  return leftItems_.empty() ? nullptr : leftItems_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  setLeftBarButtonItems(listOf(std::move(item)), animated);
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
  leftItems_ = std::move(items);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
  return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  setRightBarButtonItems(listOf(std::move(item)), animated);
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
  rightItems_ = std::move(items);
  changed();
}

// Notifies even when the same item is set again.
void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  backItem_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
  if (hides == hidesBackButton_) return;
  hidesBackButton_ = hides;
  changed();
}

}  // namespace kit
