/*
 * Samples an area of a drawn frame every half point and counts the samples whose channels are all
 * at most 80. It boxes them in points.
 */
#include "kit/testing/Ink.h"

#include <algorithm>

#include "kit/gfx/Canvas.h"

namespace kit {

Ink inkIn(Canvas& frame, Rect area) {
  constexpr double step = 0.5;
  constexpr double darkest = 80;  // every channel at most this
  Ink ink;
  double minX = area.maxX(), minY = area.maxY(), maxX = area.minX(), maxY = area.minY();
  for (double y = area.minY(); y < area.maxY(); y += step) {
    for (double x = area.minX(); x < area.maxX(); x += step) {
      const Color c = frame.colorAt({x, y});
      if (c.red > darkest || c.green > darkest || c.blue > darkest) continue;
      ++ink.pixels;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  // The box spans the outermost sample positions, so a single dark sample gives a box of zero
  // size.
  if (ink.pixels > 0) ink.box = {minX, minY, maxX - minX, maxY - minY};
  return ink;
}

}  // namespace kit
