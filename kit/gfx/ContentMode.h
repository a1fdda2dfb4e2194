#pragma once

#include "kit/gfx/Geometry.h"

namespace kit {

// How content of one size is placed in a rectangle of another, as the platform's views do.
enum class ContentMode {
  scaleToFill,
  scaleAspectFit,
  scaleAspectFill,
  redraw,  // drawn like scaleToFill; the view redraws when its bounds change
  center,
  top,
  bottom,
  left,
  right,
  topLeft,
  topRight,
  bottomLeft,
  bottomRight,
};

// The rectangle the content occupies (it may overflow bounds for aspect fill and the
// unscaled modes; callers clip when they must).
Rect contentRect(ContentMode mode, Size contentSize, Rect bounds);

}  // namespace kit
