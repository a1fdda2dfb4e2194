#include "widgets/ImageBlur.h"

#include <cmath>

#include "kit/gfx/Canvas.h"

namespace {

constexpr int kPassesPerAxis = 3;

// Three boxes of half-width b have the variance of a gaussian whose deviation σ satisfies
// (2b + 1)² = 4σ² + 1.
int boxHalfWidthFor(double deviation) { return int(std::lround((std::sqrt(4 * deviation * deviation + 1) - 1) / 2)); }

}  // namespace

std::shared_ptr<kit::Image> ImageBlur::box(const kit::Image& image, int halfWidth, bool horizontal) {
  const double width = image.pixelWidth(), height = image.pixelHeight();
  kit::Canvas canvas({width, height}, 1);
  // Each shifted copy goes over the mean of those before it with opacity 1/k, which keeps a
  // running mean. The unshifted copy goes first so that every pixel starts covered: an opaque
  // picture stays opaque, and near the edges the mean takes the pixels inside the picture.
  int drawn = 0;
  auto drawShifted = [&](int shift) {
    ++drawn;
    canvas.save();
    canvas.setAlpha(1.0 / drawn);
    canvas.drawImage(
        image, horizontal ? kit::Rect{double(shift), 0, width, height} : kit::Rect{0, double(shift), width, height});
    canvas.restore();
  };
  drawShifted(0);
  for (int distance = 1; distance <= halfWidth; ++distance) {
    drawShifted(-distance);
    drawShifted(distance);
  }
  return canvas.snapshot();
}

std::shared_ptr<kit::Image> ImageBlur::gaussian(const kit::Image& image, double radius) {
  const int halfWidth = radius > 0 ? boxHalfWidthFor(radius) : 0;
  std::shared_ptr<kit::Image> result = box(image, 0, true);  // the copy at scale 1
  for (int pass = 0; result && halfWidth > 0 && pass < kPassesPerAxis; ++pass) {
    result = box(*result, halfWidth, true);
    if (result) result = box(*result, halfWidth, false);
  }
  return result;
}
