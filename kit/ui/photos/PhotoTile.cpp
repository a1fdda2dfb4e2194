/*
 * A grid tile, itself a Button, that shows a picture filling its square. Given a pick number above
 * zero, it also shows a round numbered badge in its top-right corner and dims the picture to 0.8
 * alpha. Both subviews are framed again in layoutSubviews, so they follow the tile's bounds
 * whenever these change.
 */
#include "kit/ui/photos/PhotoTile.h"

#include <string>

#include "kit/gfx/Font.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace kit {
namespace {

constexpr double kBadgeSide = 22;
constexpr double kBadgeMargin = 4;
constexpr Color kBadgeBlue = Color::rgb(9, 187, 7);

}  // namespace

PhotoTile::PhotoTile(Rect frame) : Button(frame) {
  setBackgroundColor(Color::rgb(230, 230, 230));
  setClipsToBounds(true);
  // The frame set here only covers the first layout; layoutSubviews sets it again from the current
  // bounds.
  picture_ = std::make_shared<ImageView>(bounds());
  picture_->setContentMode(ContentMode::scaleAspectFill);
  picture_->setClipsToBounds(true);
  addSubview(picture_);
  badge_ = std::make_shared<Label>();
  badge_->setFont(Font::bold(13));
  badge_->setTextColor(Color::whiteColor());
  badge_->setTextAlignment(TextAlignment::center);
  badge_->setBackgroundColor(kBadgeBlue);
  // Half of the 22-point side turns the square badge into a circle.
  badge_->setCornerRadius(kBadgeSide / 2);
  badge_->setBorderWidth(1.5);
  badge_->setBorderColor(Color::whiteColor());
  badge_->setHidden(true);
  addSubview(badge_);
}

void PhotoTile::setPicture(std::shared_ptr<Image> picture) { picture_->setImage(std::move(picture)); }

bool PhotoTile::hasPicture() const { return picture_->image() != nullptr; }

void PhotoTile::setPickNumber(int number) {
  pickNumber_ = number;
  // Zero and negative numbers alike hide the badge, clear its text and restore the picture's alpha
  // to 1.
  badge_->setHidden(number <= 0);
  badge_->setText(number > 0 ? std::to_string(number) : std::string());
  picture_->setAlpha(number > 0 ? 0.8 : 1);
}

void PhotoTile::layoutSubviews() {
  Button::layoutSubviews();
  picture_->setFrame(bounds());
  // On a tile 100 wide the badge sits at x = 100 − 22 − 4 = 74, y = 4, keeping 4 points clear of
  // the top and right edges.
  badge_->setFrame({bounds().width() - kBadgeSide - kBadgeMargin, kBadgeMargin, kBadgeSide, kBadgeSide});
}

}  // namespace kit
