#include "widgets/PMRMenuPlacement.h"

#include <algorithm>

namespace {

// Keeps a menu of `length` within the host's `room`, `margin` from either end where it can.
double clampedStart(double wanted, double length, double room) {
  double start = std::max(PMRMenuPlacement::margin, wanted);
  if (start + length + PMRMenuPlacement::margin > room) start = room - length - PMRMenuPlacement::margin;
  return start;
}

}  // namespace

PMRMenuPlacement PMRMenuPlacement::place(kit::Size host, kit::Size content, kit::Rect target) {
  const double x = target.x(), y = target.y(), w = target.width(), h = target.height();
  const double cw = content.width, ch = content.height;
  PMRMenuPlacement placement;

  if (ch + arrowSize < host.height - (y + h) || ch + arrowSize < y) {
    const bool below = ch + arrowSize < host.height - (y + h);
    const double left = clampedStart(x + w / 2 - cw / 2, cw, host.width);
    placement.frame = {left, below ? y + h : y - ch - arrowSize, cw, ch + arrowSize};
    placement.contentOrigin = {0, below ? arrowSize : 0};
    placement.arrowDirection = below ? PMRMenuArrowDirection::up : PMRMenuArrowDirection::down;
    placement.arrowPosition = x + w / 2 - left;
  } else if (cw + arrowSize < host.width - (x + w) || cw + arrowSize < x) {
    const bool right = cw + arrowSize < host.width - (x + w);
    const double top = clampedStart(y + h / 2 - ch / 2, ch, host.height);
    placement.frame = {right ? x + w : x - cw - arrowSize, top, cw + arrowSize, ch};
    placement.contentOrigin = {right ? arrowSize : 0, 0};
    placement.arrowDirection = right ? PMRMenuArrowDirection::left : PMRMenuArrowDirection::right;
    placement.arrowPosition = y + h / 2 - top;
  } else {
    placement.frame = {(host.width - cw) / 2, (host.height - ch) / 2, cw, ch};
  }
  return placement;
}

kit::Point PMRMenuPlacement::arrowPoint(kit::Rect frame) const {
  switch (arrowDirection) {
    case PMRMenuArrowDirection::up: return {frame.x() + arrowPosition, frame.y()};
    case PMRMenuArrowDirection::down: return {frame.x() + arrowPosition, frame.maxY()};
    case PMRMenuArrowDirection::left: return {frame.x(), frame.y() + arrowPosition};
    case PMRMenuArrowDirection::right: return {frame.maxX(), frame.y() + arrowPosition};
    case PMRMenuArrowDirection::none: break;
  }
  return {frame.midX(), frame.midY()};
}
