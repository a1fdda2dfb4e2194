#pragma once

#include <memory>

#include "kit/gfx/Image.h"
#include "kit/ui/View.h"

namespace kit {

// Shows an image placed by the view's content mode; the highlighted image, when set, shows while
// highlighted. Takes no touches unless told to, as the platform's.
class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(Rect frame);
  explicit ImageView(std::shared_ptr<Image> image);

  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image);
  const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<Image> image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // The image shown now (highlighted or not), or nullptr.
  const std::shared_ptr<Image>& displayedImage() const;

  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> highlightedImage_;
  bool highlighted_ = false;
};

}  // namespace kit
