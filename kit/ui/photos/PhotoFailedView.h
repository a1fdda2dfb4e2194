#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

class Label;

// What a photo that could not be loaded shows in its place: a drawn picture sign over a message.
class PhotoFailedView final : public View {
 public:
  static constexpr const char* message = "图片加载失败";

  explicit PhotoFailedView(Rect frame);

  void draw(Canvas& canvas) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<Label> label_;
};

}  // namespace kit
