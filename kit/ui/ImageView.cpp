#include "kit/ui/ImageView.h"

#include "kit/gfx/Canvas.h"

namespace kit {

ImageView::ImageView() : ImageView(Rect{}) {}

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<Image> image) : ImageView(Rect{{0, 0}, image ? image->size() : Size{}}) {
  image_ = std::move(image);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
  if (image == image_) return;
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

const std::shared_ptr<Image>& ImageView::displayedImage() const {
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size) const {
  const auto& image = displayedImage();
  return image ? image->size() : Size{};
}

void ImageView::draw(Canvas& canvas) {
  if (const auto& image = displayedImage()) canvas.drawImage(*image, bounds(), contentMode());
}

}  // namespace kit
