#pragma once

#include <memory>

#include "kit/gfx/Image.h"

// A gaussian-like blur made of three box passes along each axis, drawn through a Canvas, so it
// needs nothing but the kit's drawing.
class ImageBlur {
 public:
  ImageBlur() = delete;

  // The picture at scale 1 with each pixel blurred over about `radius` pixels (the standard
  // deviation); a radius that rounds to no box gives an unblurred copy.
  static std::shared_ptr<kit::Image> gaussian(const kit::Image& image, double radius);
  // One pass: each pixel the mean of those within `halfWidth` along one axis.
  static std::shared_ptr<kit::Image> box(const kit::Image& image, int halfWidth, bool horizontal);
};
