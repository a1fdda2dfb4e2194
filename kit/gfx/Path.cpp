/*
 * Builds a Path as a flat list of Elements, each a verb with its points and, for arcs, a radius
 * and angles. The builder methods only append and return the path for chaining, so the meaning is
 * left to whoever walks elements(). rect and ellipse trace their outlines directly, and
 * roundedRect hands the work to traceRoundedRect.
 */
#include "kit/gfx/Path.h"

#include <numbers>

#include "kit/gfx/RoundedRectTrace.h"

namespace kit {

Path Path::rect(Rect r) {
  Path path;
  path.moveTo(r.origin).lineTo({r.maxX(), r.minY()}).lineTo({r.maxX(), r.maxY()}).lineTo({r.minX(), r.maxY()}).close();
  return path;
}

Path Path::roundedRect(Rect r, double radius) { return roundedRect(r, CornerRadii::all(radius)); }

Path Path::roundedRect(Rect r, CornerRadii radii) {
  Path path;
  traceRoundedRect(path, r, radii);
  return path;
}

Path Path::ellipse(Rect r) {
  // Four Bezier quarters; kappa places the control points so each quarter is near-circular.
  constexpr double kappa = 0.5522847498;
  // A rect with zero width or height still yields four curves, collapsed onto a line or a point.
  const double rx = r.width() / 2, ry = r.height() / 2, cx = r.midX(), cy = r.midY();
  const double ox = rx * kappa, oy = ry * kappa;
  Path path;
  // Starts at the rightmost point and runs through the bottom, left and top points, which is
  // clockwise on a y-down screen.
  path.moveTo({cx + rx, cy});
  path.curveTo({cx + rx, cy + oy}, {cx + ox, cy + ry}, {cx, cy + ry});
  path.curveTo({cx - ox, cy + ry}, {cx - rx, cy + oy}, {cx - rx, cy});
  path.curveTo({cx - rx, cy - oy}, {cx - ox, cy - ry}, {cx, cy - ry});
  path.curveTo({cx + ox, cy - ry}, {cx + rx, cy - oy}, {cx + rx, cy});
  path.close();
  return path;
}

Path& Path::moveTo(Point p) {
  elements_.push_back({Verb::move, {p}});
  return *this;
}

Path& Path::lineTo(Point p) {
  elements_.push_back({Verb::line, {p}});
  return *this;
}

Path& Path::curveTo(Point control1, Point control2, Point end) {
  elements_.push_back({Verb::curve, {control1, control2, end}});
  return *this;
}

Path& Path::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  elements_.push_back({Verb::arc, {center}, radius, startAngle, endAngle, clockwise});
  return *this;
}

Path& Path::close() {
  elements_.push_back({Verb::close, {}});
  return *this;
}

Path& Path::append(const Path& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  return *this;
}

}  // namespace kit
