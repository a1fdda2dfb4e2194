/*
 * Lays out one TabBarButton per item across the bar, over a background image view that carries the
 * hairline view just above the bar's top edge. setItems rebuilds every button and wires each one
 * by index either to the installed select action or to setSelectedItem. The selection is held
 * weakly and copied into each button's selected state by refreshButtons. When no image is set, the
 * background and hairline fall back to fixed colours.
 */
#include "kit/ui/TabBar.h"

#include <algorithm>

#include "kit/foundation/Device.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TabBarItem.h"

namespace kit {
namespace {

constexpr Color tabBarTint = Color::rgb(0, 122, 255);
constexpr Color tabBarColor = Color::rgb(247, 247, 247, 0.9);
constexpr Color tabBarShadowColor = Color::rgb(0, 0, 0, 0.3);

}  // namespace

TabBar::TabBar()
    : View(Rect{0, Device::screenHeight() - height, Device::screenWidth(), height}),
      tintColor_(tabBarTint),
      background_(std::make_shared<ImageView>()),
      shadow_(std::make_shared<ImageView>()) {
  background_->addSubview(shadow_);
  addSubview(background_);
  applyBackground();
}

TabBar::~TabBar() = default;

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  // Null items are dropped before indexes are assigned, so each button's index matches items_.
  std::erase(items, nullptr);
  for (const auto& button : buttons_) button->removeFromSuperview();
  buttons_.clear();
  items_ = std::move(items);
  auto selected = selectedItem();
  // A previous selection that is not in the new list is cleared.
  if (std::find(items_.begin(), items_.end(), selected) == items_.end()) selectedItem_.reset();
  // The tap handlers hold the bar weakly so a button, which the bar owns, does not keep the bar
  // alive; weak_from_this is empty unless the bar is owned by a shared_ptr, and then taps do
  // nothing.
  std::weak_ptr<View> weakSelf = weak_from_this();
  for (std::size_t index = 0; index < items_.size(); ++index) {
    auto button = std::make_shared<TabBarButton>(items_[index]);
    button->setTintColor(tintColor_);
    button->addTarget(
        [weakSelf, index](Control&) {
          auto self = std::static_pointer_cast<TabBar>(weakSelf.lock());
          if (!self) return;
          if (self->selectAction_) {
            // When a select action is installed, a tap leaves the selection to that action.
            self->selectAction_(index);
          } else {
            self->setSelectedItem(self->items_[index]);
          }
        },
        ControlEvent::touchUpInside);
    addSubview(button);
    buttons_.push_back(std::move(button));
  }
  refreshButtons();
  setNeedsLayout();
  // Laying out at once gives the new buttons their frames right away.
  layoutSubviews();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
  selectedItem_ = item;
  refreshButtons();
}

void TabBar::refreshButtons() {
  auto selected = selectedItem();
  // With no selection, every button is unselected; items are matched by pointer.
  for (const auto& button : buttons_) button->setSelected(selected && button->item() == selected);
}

std::shared_ptr<TabBarButton> TabBar::buttonAt(std::size_t index) const {
  return index < buttons_.size() ? buttons_[index] : nullptr;
}

void TabBar::setTintColor(Color color) {
  tintColor_ = color;
  for (const auto& button : buttons_) button->setTintColor(color);
}

void TabBar::setBackgroundImage(std::shared_ptr<Image> image) {
  backgroundImage_ = std::move(image);
  applyBackground();
}

void TabBar::setShadowImage(std::shared_ptr<Image> image) {
  shadowImage_ = std::move(image);
  applyBackground();
}

void TabBar::applyBackground() {
  background_->setImage(backgroundImage_);
  background_->setBackgroundColor(backgroundImage_ ? Color::clearColor() : tabBarColor);
  shadow_->setImage(shadowImage_);
  shadow_->setBackgroundColor(shadowImage_ ? Color::clearColor() : tabBarShadowColor);
  setNeedsLayout();
}

void TabBar::layoutSubviews() {
  const double width = bounds().width();
  background_->setFrame(bounds());
  // The default hairline is one pixel thick: at a screen scale of 2 that is 0.5 points.
  double shadowHeight = shadowImage_ ? shadowImage_->size().height : 1 / Device::screenScale();
  shadow_->setFrame({0, -shadowHeight, width, shadowHeight});
  if (buttons_.empty()) return;
  // Example: 375 points wide with 5 buttons gives 75 points each.
  double buttonWidth = width / static_cast<double>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({buttonWidth * static_cast<double>(i), 0, buttonWidth, bounds().height()});
  }
}

}  // namespace kit
