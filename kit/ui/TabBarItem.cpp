/*
 * Stores a tab's selected image and badge text on top of the bar item, calling changed() after
 * each edit so that observers redraw.
 */
#include "kit/ui/TabBarItem.h"

namespace kit {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage)
    : selectedImage_(std::move(selectedImage)) {
  setTitle(std::move(title));
  setImage(std::move(image));
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image) {
  selectedImage_ = std::move(image);
  changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value) {
  // Empty text is turned into no value, so "" and an unset badge compare equal and do not call
  // changed() twice.
  if (value && value->empty()) value.reset();
  if (value == badgeValue_) return;
  badgeValue_ = std::move(value);
  changed();
}

}  // namespace kit
