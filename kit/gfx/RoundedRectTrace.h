#pragma once

#include <algorithm>
#include <numbers>

#include "kit/gfx/Geometry.h"
#include "kit/gfx/Path.h"

namespace kit {

// Traces a rounded rectangle clockwise into any sink with moveTo, lineTo, arc and close, so a
// Path and a Cairo context share one outline. Radii are clamped to half the shorter side.
template <typename Sink>
void traceRoundedRect(Sink& sink, Rect r, CornerRadii radii) {
  const double limit = std::max(0.0, std::min(r.width(), r.height()) / 2);
  auto clamp = [limit](double v) { return std::clamp(v, 0.0, limit); };
  const double tl = clamp(radii.topLeft), tr = clamp(radii.topRight);
  const double br = clamp(radii.bottomRight), bl = clamp(radii.bottomLeft);
  constexpr double pi = std::numbers::pi;
  sink.moveTo({r.minX() + tl, r.minY()});
  sink.lineTo({r.maxX() - tr, r.minY()});
  sink.arc({r.maxX() - tr, r.minY() + tr}, tr, -pi / 2, 0);
  sink.lineTo({r.maxX(), r.maxY() - br});
  sink.arc({r.maxX() - br, r.maxY() - br}, br, 0, pi / 2);
  sink.lineTo({r.minX() + bl, r.maxY()});
  sink.arc({r.minX() + bl, r.maxY() - bl}, bl, pi / 2, pi);
  sink.lineTo({r.minX(), r.minY() + tl});
  sink.arc({r.minX() + tl, r.minY() + tl}, tl, pi, 3 * pi / 2);
  sink.close();
}

}  // namespace kit
