#pragma once

#include <memory>

#include "kit/ui/Button.h"

namespace kit {

class ImageView;
class Label;

// One square picture of a picker's grid; a round badge in its corner shows the order it was
// picked in.
class PhotoTile final : public Button {
 public:
  explicit PhotoTile(Rect frame);

  void setPicture(std::shared_ptr<Image> picture);
  bool hasPicture() const;
  // 0 hides the badge.
  void setPickNumber(int number);
  int pickNumber() const { return pickNumber_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ImageView> picture_;
  std::shared_ptr<Label> badge_;
  int pickNumber_ = 0;
};

}  // namespace kit
