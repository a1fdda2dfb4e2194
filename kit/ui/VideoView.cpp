#include "kit/ui/VideoView.h"

#include <utility>

#include "kit/gfx/Canvas.h"

namespace kit {

VideoView::VideoView(Rect frame) : View(frame) {
  setBackgroundColor(Color::blackColor());
  setClipsToBounds(true);
}

void VideoView::setPicture(std::shared_ptr<Image> picture) {
  picture_ = std::move(picture);
  setNeedsDisplay();
}

void VideoView::draw(Canvas& canvas) {
  if (picture_) canvas.drawImage(*picture_, bounds(), ContentMode::scaleAspectFit);
}

}  // namespace kit
