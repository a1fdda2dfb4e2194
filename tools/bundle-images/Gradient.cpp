/*
 * Paints vertical gradients as stacked bands one device pixel high, each filled with a per-channel
 * linear mix of the two end colours.
 */
#include "tools/bundle-images/Gradient.h"

#include <cmath>

namespace bundle_images {

namespace {

kit::Color mix(kit::Color from, kit::Color to, double t) {
  auto channel = [t](double a, double b) { return a + (b - a) * t; };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue),
          channel(from.alpha, to.alpha)};
}

}  // namespace

void fillVerticalGradient(kit::Canvas& canvas, kit::Rect rect, kit::Color top, kit::Color bottom) {
  const double row = 1 / canvas.scale();
  const int rows = static_cast<int>(std::ceil(rect.height() / row));
  for (int i = 0; i < rows; ++i) {
    // t runs from 0 on the first band to 1 on the last, and a single band takes the top colour; at
    // scale 2 a 10-point rect gets 20 half-point bands.
    const double t = rows > 1 ? static_cast<double>(i) / (rows - 1) : 0;
    canvas.fillRect({rect.x(), rect.y() + i * row, rect.width(), row}, mix(top, bottom, t));
  }
}

}  // namespace bundle_images
