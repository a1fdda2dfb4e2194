#pragma once

#include "kit/gfx/Canvas.h"

namespace bundle_images {

// Fills `rect` from `top` to `bottom`, one row of pixels at a time.
void fillVerticalGradient(kit::Canvas& canvas, kit::Rect rect, kit::Color top, kit::Color bottom);

}  // namespace bundle_images
