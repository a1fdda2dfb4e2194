#pragma once

#include "kit/gfx/CairoHandles.h"
#include "kit/gfx/ContentMode.h"
#include "kit/gfx/Geometry.h"

namespace kit {

class Image;

// Paints an image into a Cairo context in points: placed by a content mode (clipped to rect
// where it may overflow), or as nine patches when it is stretchable and fills the rect.
void paintImage(cairo_t* context, const Image& image, Rect rect, ContentMode mode, double alpha);

}  // namespace kit
