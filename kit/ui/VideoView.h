#pragma once

#include <memory>

#include "kit/gfx/Image.h"
#include "kit/ui/View.h"

namespace kit {

// Shows the pictures of a video one after another, fitted to the view on black.
class VideoView : public View {
 public:
  explicit VideoView(Rect frame);

  const std::shared_ptr<Image>& picture() const { return picture_; }
  // The picture to show now; nullptr shows black.
  void setPicture(std::shared_ptr<Image> picture);

  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Image> picture_;
};

}  // namespace kit
