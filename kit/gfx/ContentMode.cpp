/*
 * Places content of a given size inside bounds: a scale for the aspect modes, centred by default,
 * then pinned to an edge or corner per axis.
 */
#include "kit/gfx/ContentMode.h"

#include <algorithm>

namespace kit {

Rect contentRect(ContentMode mode, Size content, Rect bounds) {
  if (mode == ContentMode::scaleToFill || mode == ContentMode::redraw) return bounds;
  // Zero or negative content would divide by zero below, so it yields an empty rect at the centre
  // of bounds.
  if (content.width <= 0 || content.height <= 0) return {bounds.center(), Size{}};

  Size placed = content;
  if (mode == ContentMode::scaleAspectFit || mode == ContentMode::scaleAspectFill) {
    const double sx = bounds.width() / content.width, sy = bounds.height() / content.height;
    // Example: content 100x50 in 200x200 gives sx 2, sy 4; fit takes 2 (200x100), fill takes 4
    // (400x200, overflowing).
    const double s = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
    placed = {content.width * s, content.height * s};
  }

  double x = bounds.midX() - placed.width / 2;
  double y = bounds.midY() - placed.height / 2;
  switch (mode) {
    case ContentMode::left:
    case ContentMode::topLeft:
    case ContentMode::bottomLeft: x = bounds.minX(); break;
    case ContentMode::right:
    case ContentMode::topRight:
    case ContentMode::bottomRight: x = bounds.maxX() - placed.width; break;
    default: break;
  }
  switch (mode) {
    case ContentMode::top:
    case ContentMode::topLeft:
    case ContentMode::topRight: y = bounds.minY(); break;
    case ContentMode::bottom:
    case ContentMode::bottomLeft:
    case ContentMode::bottomRight: y = bounds.maxY() - placed.height; break;
    default: break;
  }
  return {x, y, placed.width, placed.height};
}

}  // namespace kit
