/*
 * Shows one TabBarItem as an image, a title and a badge label, rebuilding their content in refresh
 * whenever the item notifies its observers, the tint changes or the selection changes. The
 * subviews ignore touches so the button receives them itself. refresh chooses colour and image by
 * selected state and leaves geometry to layoutSubviews. That method centres the image in a
 * 30-point area, sets the title below it and puts the badge to the right of the image's centre.
 */
#include "kit/ui/TabBarButton.h"

#include <algorithm>

#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarItem.h"

namespace kit {
namespace {

constexpr Color tabButtonTint = Color::rgb(0, 122, 255);
constexpr Color badgeColor = Color::rgb(255, 59, 48);
constexpr double imageAreaTop = 4;
constexpr double imageAreaHeight = 30;
constexpr double titleTop = 35;
constexpr double titleHeight = 12;
constexpr double badgeHeight = 18;
constexpr double badgePadding = 10;
constexpr double badgeTop = 2;

}  // namespace

TabBarButton::TabBarButton(std::shared_ptr<TabBarItem> item)
    : item_(std::move(item)),
      tintColor_(tabButtonTint),
      imageView_(std::make_shared<ImageView>()),
      titleLabel_(std::make_shared<Label>()),
      badgeLabel_(std::make_shared<Label>()) {
  imageView_->setContentMode(ContentMode::center);
  titleLabel_->setTextAlignment(TextAlignment::center);
  badgeLabel_->setTextAlignment(TextAlignment::center);
  badgeLabel_->setFont(Font::system(13));
  badgeLabel_->setTextColor(Color::whiteColor());
  badgeLabel_->setBackgroundColor(badgeColor);
  badgeLabel_->setCornerRadius(badgeHeight / 2);
  badgeLabel_->setClipsToBounds(true);
  for (const auto& view : {std::static_pointer_cast<View>(imageView_), std::static_pointer_cast<View>(titleLabel_),
                           std::static_pointer_cast<View>(badgeLabel_)}) {
    view->setUserInteractionEnabled(false);
    addSubview(view);
  }
  // The item lives as long as this button holds it; the observer goes with the button.
  item_->observers().add(this, [this] { refresh(); });
  refresh();
}

// item_ is dereferenced here and in the constructor without a check, so a non-null item is
// required; TabBar::setItems drops null items first.
TabBarButton::~TabBarButton() { item_->observers().remove(this); }

void TabBarButton::setTintColor(Color color) {
  tintColor_ = color;
  refresh();
}

void TabBarButton::setSelected(bool selected) {
  Control::setSelected(selected);
  refresh();
}

void TabBarButton::refresh() {
  const bool selected = isSelected();
  const Color color = selected ? tintColor_ : TabBar::unselectedItemColor;
  // The selected image is used only while selected and only if the item has one; either image is
  // rendered in the state's colour.
  const auto& image = selected && item_->selectedImage() ? item_->selectedImage() : item_->image();
  imageView_->setImage(item_->renderedImage(image, color));
  auto attributes = item_->titleTextAttributes(selected ? ControlState::selected : ControlState::normal);
  titleLabel_->setText(item_->title());
  // Title attributes set on the item override the default 10-point font and the state colour.
  titleLabel_->setFont(attributes.font.value_or(Font::system(10)));
  titleLabel_->setTextColor(attributes.color.value_or(color));
  const auto& badge = item_->badgeValue();
  badgeLabel_->setText(badge.value_or(""));
  // The badge is hidden only when the item has no badge value; an empty string still shows it.
  badgeLabel_->setHidden(!badge);
  setEnabled(item_->isEnabled());
  setNeedsLayout();
  setNeedsDisplay();
}

void TabBarButton::layoutSubviews() {
  const double width = bounds().width();
  Size imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
  // Example: width 75 with a 25 x 25 image puts the image at x 25 and y 4 + 2.5 = 6.5.
  imageView_->setFrame({(width - imageSize.width) / 2, imageAreaTop + (imageAreaHeight - imageSize.height) / 2,
                        imageSize.width, imageSize.height});
  titleLabel_->setFrame({0, titleTop, width, titleHeight});
  // The badge is at least 18 wide, so a single character sits in a circle; text 15 wide gives 25.
  double badgeWidth = std::max(badgeHeight, badgeLabel_->sizeThatFits({width, badgeHeight}).width + badgePadding);
  // Example: width 75 with a 25-wide image gives 37.5 + max(8.5, 6) = 46; with no image the offset
  // is 6.
  double badgeX = width / 2 + std::max(imageSize.width / 2 - 4, 6.0);
  badgeLabel_->setFrame({badgeX, badgeTop, badgeWidth, badgeHeight});
}

}  // namespace kit
