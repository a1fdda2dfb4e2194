#pragma once

#include "kit/gfx/Geometry.h"

namespace kit {

class Canvas;

// The dark pixels of a drawn frame inside an area: what text, dots and symbols put there.
struct Ink {
  int pixels = 0;  // counted at the frame's scale 2, a sample every half point
  Rect box;        // around them, in points; empty when there are none
};

Ink inkIn(Canvas& frame, Rect area);

}  // namespace kit
