/*
 * Limits where an edge pan may begin to a strip edgeWidth points wide along the chosen side of the
 * window.
 */
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"

#include "kit/ui/Window.h"

namespace kit {

bool ScreenEdgePanGestureRecognizer::acceptsStart(Point p) const {
  Window* window = view() ? view()->window() : nullptr;
  // A recognizer whose view is not in a window never starts.
  if (!window) return false;
  Size size = window->bounds().size;
  switch (edge_) {
    case RectEdge::left: return p.x <= edgeWidth;
    // For a window 375 wide, a right-edge pan starts only at x 355 or more.
    case RectEdge::right: return p.x >= size.width - edgeWidth;
    case RectEdge::top: return p.y <= edgeWidth;
    case RectEdge::bottom: return p.y >= size.height - edgeWidth;
  }
  // Reached only by an enum value outside the four cases.
  return false;
}

}  // namespace kit
