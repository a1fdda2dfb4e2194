#pragma once

#include <memory>

#include "kit/ui/Control.h"

namespace kit {

class ImageView;
class Label;
class TabBarItem;

// One tab of a tab bar: the item's image over its title, and its badge (a red oval with the
// value) at the image's top right. It redraws itself whenever the item changes.
class TabBarButton : public Control {
 public:
  explicit TabBarButton(std::shared_ptr<TabBarItem> item);
  ~TabBarButton() override;

  const std::shared_ptr<TabBarItem>& item() const { return item_; }
  // The colour the item takes while selected.
  void setTintColor(Color color);

  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<Label>& badgeLabel() const { return badgeLabel_; }

  void setSelected(bool selected) override;
  void layoutSubviews() override;

 private:
  void refresh();

  std::shared_ptr<TabBarItem> item_;
  Color tintColor_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> badgeLabel_;
};

}  // namespace kit
