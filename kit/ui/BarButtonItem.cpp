/*
 * Items are made through shared_ptr factories so that sendAction() can take a strong reference to
 * itself. Setters notify the bars showing the item through changed(). A tap reaches sendAction(),
 * which runs the action only for an enabled item that has one.
 */
#include "kit/ui/BarButtonItem.h"

#include "kit/ui/View.h"

namespace kit {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->setTitle(std::move(title));
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                        Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->setImage(std::move(image));
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

// An item with a custom view gets no action; the view handles its own touches.
std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
  // An unchanged style skips the notification, whereas setCustomView and setTintColor notify even
  // when given the same value.
  if (style == style_) return;
  style_ = style;
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
  changed();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
  tintColor_ = color;
  changed();
}

void BarButtonItem::sendAction() {
  if (!isEnabled() || !action_) return;
  // The action may replace itself (or drop the last owner of this item).
  auto keepAlive = weak_from_this().lock();
  // Calling a copy keeps the callable alive even if the action calls setAction and replaces
  // action_ while it runs.
  auto action = action_;
  action(*this);
}

}  // namespace kit
