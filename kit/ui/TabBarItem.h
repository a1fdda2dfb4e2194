#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/BarItem.h"

namespace kit {

// A tab of a tab bar: title, image, the image shown while selected, and a badge.
class TabBarItem : public BarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage = nullptr);

  // Unset: the normal image, tinted as selected.
  const std::shared_ptr<Image>& selectedImage() const { return selectedImage_; }
  void setSelectedImage(std::shared_ptr<Image> image);

  // The text of the red badge; none (or empty) hides it.
  const std::optional<std::string>& badgeValue() const { return badgeValue_; }
  void setBadgeValue(std::optional<std::string> value);

 private:
  std::shared_ptr<Image> selectedImage_;
  std::optional<std::string> badgeValue_;
};

}  // namespace kit
