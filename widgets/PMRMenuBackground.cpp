/*
 * Paints the popup menu's background: an optional triangular arrow on one edge and a rounded body
 * filling the rest of the bounds. draw fills the arrow first in the gradient colour of its side,
 * then fills the body with a linear gradient from startColor to endColor. Both colours come from
 * the style's tint, and endColor is a darker copy only when the effect setting is 1.
 */
#include "widgets/PMRMenuBackground.h"

#include <algorithm>

#include "kit/gfx/Path.h"

namespace {

using Direction = PMRMenuArrowDirection;
constexpr double kArrow = PMRMenuPlacement::arrowSize;

// The apex sits on the edge at `position`, and the base, 2 × arrowSize wide, lies at arrowDepth
// inside. Direction none gives an empty closed path, which draw never fills.
kit::Path arrowPath(kit::Rect bounds, Direction direction, double position) {
  const double depth = PMRMenuBackground::arrowDepth;
  kit::Path path;
  switch (direction) {
    case Direction::up:
      path.moveTo({position, 0}).lineTo({position + kArrow, depth}).lineTo({position - kArrow, depth});
      break;
    case Direction::down:
      path.moveTo({position, bounds.height()})
          .lineTo({position + kArrow, bounds.height() - depth})
          .lineTo({position - kArrow, bounds.height() - depth});
      break;
    case Direction::left:
      path.moveTo({0, position}).lineTo({depth, position - kArrow}).lineTo({depth, position + kArrow});
      break;
    case Direction::right:
      path.moveTo({bounds.width(), position})
          .lineTo({bounds.width() - depth, position - kArrow})
          .lineTo({bounds.width() - depth, position + kArrow});
      break;
    case Direction::none: break;
  }
  return path.close();
}

// The body leaves only arrowSize free on the arrow's side, less than arrowDepth, so the body is
// drawn over the arrow's base.
kit::Rect bodyRect(kit::Rect bounds, Direction direction) {
  const double w = bounds.width(), h = bounds.height();
  switch (direction) {
    case Direction::up: return {0, kArrow, w, h - kArrow};
    case Direction::down: return {0, 0, w, h - kArrow};
    case Direction::left: return {kArrow, 0, w - kArrow, h};
    case Direction::right: return {0, 0, w - kArrow, h};
    case Direction::none: break;
  }
  return {0, 0, w, h};
}

}  // namespace

kit::Color PMRMenuBackground::startColor(const PMRMenuStyle& style) { return style.tintColor.withAlpha(1); }

kit::Color PMRMenuBackground::endColor(const PMRMenuStyle& style) {
  const kit::Color start = startColor(style);
  // Any effect other than 1 gives a flat fill of the opaque tint.
  if (style.backgrounColorEffect != 1) return start;
  // Subtracts 0.2 × 255 = 51 from each channel, floored at 0: a red of 200 becomes 149, and a red
  // of 30 becomes 0.
  const auto darker = [](double component) { return std::max(0.0, component - darkening * 255); };
  return kit::Color::rgb(darker(start.red), darker(start.green), darker(start.blue));
}

void PMRMenuBackground::draw(kit::Canvas& canvas, kit::Rect bounds, Direction direction, double arrowPosition,
                             const PMRMenuStyle& style) {
  const kit::Color start = startColor(style);
  const kit::Color end = endColor(style);
  if (direction != Direction::none) {
    // The gradient starts at the body's top or left, so up and left arrows take the start colour
    // and down and right arrows the end colour, matching the body edge they touch.
    const bool fromStart = direction == Direction::up || direction == Direction::left;
    canvas.fillPath(arrowPath(bounds, direction, arrowPosition), fromStart ? start : end);
  }
  const kit::Rect body = bodyRect(bounds, direction);
  const bool sideways = direction == Direction::left || direction == Direction::right;
  // For sideways arrows the gradient runs along the body's top edge, left to right; otherwise it
  // runs down the left edge.
  const kit::Point to = sideways ? kit::Point{body.maxX(), body.y()} : kit::Point{body.x(), body.maxY()};
  canvas.fillLinearGradient(kit::Path::roundedRect(body, cornerRadius), body.origin, to, {{0, start}, {1, end}});
}
