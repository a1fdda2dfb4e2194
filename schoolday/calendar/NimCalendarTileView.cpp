/*
 * Builds a day tile: a white view that, in the default style, holds a mark image under a centred
 * day number, and lays both out again on each layout pass.
 */
#include "schoolday/calendar/NimCalendarTileView.h"

#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

NimCalendarTileView::NimCalendarTileView(int style) {
  setBackgroundColor(kit::Color::whiteColor());
  if (style == defaultStyle) layoutWithDefaultStyle();
}

void NimCalendarTileView::layoutWithDefaultStyle() {
  qd_Image_ = std::make_shared<kit::ImageView>();
  addSubview(qd_Image_);
  label_ = std::make_shared<kit::Label>();
  label_->setBackgroundColor(kit::Color::clearColor());
  label_->setTextAlignment(kit::TextAlignment::center);
  label_->setFont(kit::Font::system(fontSize));
  addSubview(label_);
}

void NimCalendarTileView::setMark(std::string imageName) {
  mark_ = std::move(imageName);
  // The mark name is stored even when the tile has no image view; an empty name clears the image.
  if (qd_Image_) qd_Image_->setImage(mark_.empty() ? nullptr : kit::Image::named(mark_));
}

void NimCalendarTileView::layoutSubviews() {
  // Non-default tiles have neither subview, so layout stops here.
  if (!label_) return;
  const auto size = bounds().size;
  label_->setFrame({0, 0, size.width, size.height});
  // The mark is centred, then shifted 1 point right and 2 points down.
  qd_Image_->setFrame({(size.width - markWidth) / 2 + 1, (size.height - markHeight) / 2 + 2, markWidth, markHeight});
}
