#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class Image;
class ImageView;
class TabBarButton;
class TabBarItem;

// The bar of tabs at the bottom of a tab bar controller, 49 points high. Each item is drawn as a
// button: its image (the selected image while selected) over its title, and a red badge with the
// item's badge value. Images and titles take the tint colour while selected and grey otherwise,
// unless the item asks for original images or sets title attributes.
//
// Subviews: the background (an ImageView: background image) with the hairline above the bar (an
// ImageView, at most 1 point high) as its subview, then one button per item.
class TabBar : public View {
 public:
  static constexpr double height = 49;
  static constexpr Color unselectedItemColor = Color::rgb(146, 146, 146);

  TabBar();
  ~TabBar() override;

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
  std::shared_ptr<TabBarItem> selectedItem() const { return selectedItem_.lock(); }
  void setSelectedItem(const std::shared_ptr<TabBarItem>& item);

  // The colour of the selected item.
  const Color& tintColor() const { return tintColor_; }
  void setTintColor(Color color);
  // Drawn stretched over the bar; unset: the platform's translucent white.
  const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<Image> image);
  // The hairline above the bar; unset: a thin dark line.
  const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<Image> image);

  // Kit-internal: what a tap on an item does (the tab bar controller decides on the selection).
  void setSelectAction(std::function<void(std::size_t index)> action) { selectAction_ = std::move(action); }

  // The button drawing the item at `index`, or nullptr.
  std::shared_ptr<TabBarButton> buttonAt(std::size_t index) const;

  void layoutSubviews() override;

 private:
  void applyBackground();
  void refreshButtons();

  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::weak_ptr<TabBarItem> selectedItem_;
  Color tintColor_;
  std::shared_ptr<Image> backgroundImage_;
  std::shared_ptr<Image> shadowImage_;
  std::function<void(std::size_t)> selectAction_;
  std::shared_ptr<ImageView> background_;
  std::shared_ptr<ImageView> shadow_;
  std::vector<std::shared_ptr<TabBarButton>> buttons_;
};

}  // namespace kit
