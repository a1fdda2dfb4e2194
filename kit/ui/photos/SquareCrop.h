#pragma once

#include <memory>

#include "kit/gfx/Geometry.h"

namespace kit {

class Image;

// The largest square of a picture, in pixels, slid along the picture's longer side: position 0
// takes the start (left or top), 1 the end, 0.5 the middle; values outside are held to 0 and 1.
Rect squareCropRect(int pixelWidth, int pixelHeight, double position);

// That square of the picture as a picture of its own, at scale 1; nullptr for an empty picture.
std::shared_ptr<Image> cropToSquare(const Image& picture, double position);

}  // namespace kit
