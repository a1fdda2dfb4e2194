#pragma once

#include <functional>
#include <string>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Geometry.h"

namespace bundle_images {

// One image of the bundle: the name the screens ask for, its size in points, and how to draw it
// on a clear canvas of that size.
struct BundleImage {
  std::string name;
  kit::Size size;
  std::function<void(kit::Canvas&)> draw;
};

}  // namespace bundle_images
