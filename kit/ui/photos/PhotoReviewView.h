#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

class Image;
class ImageView;
class PanGestureRecognizer;

// A picture shown whole on black before it is used. With cropping on, a square frame marks
// what will be kept; dragging slides it along the picture's longer side.
class PhotoReviewView final : public View {
 public:
  PhotoReviewView(Rect frame, std::shared_ptr<Image> picture, bool crops);

  const std::shared_ptr<Image>& picture() const { return picture_; }
  bool crops() const { return crops_; }
  // Where the square sits, as squareCropRect takes it.
  double cropPosition() const { return cropPosition_; }
  void setCropPosition(double position);
  // The square in this view's coordinates.
  Rect cropFrame() const;

  void layoutSubviews() override;

 private:
  class Overlay;

  Rect pictureFrame() const;
  void drag(PanGestureRecognizer& pan);

  std::shared_ptr<Image> picture_;
  bool crops_;
  double cropPosition_ = 0.5;
  std::shared_ptr<ImageView> pictureView_;
  std::shared_ptr<Overlay> overlay_;
};

}  // namespace kit
