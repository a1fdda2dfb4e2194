#pragma once

#include <cstdint>
#include <functional>

#include "kit/foundation/Data.h"
#include "kit/gfx/CairoHandles.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace e2e {

// A captured window (or a twin's frame) read pixel by pixel; one point is one pixel.
class WindowPixels {
 public:
  // Throws std::runtime_error when `png` is not a PNG.
  explicit WindowPixels(const kit::Data& png);
  // Throws std::runtime_error when `surface` is null.
  explicit WindowPixels(kit::CairoSurfaceHandle surface);

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel's colour with its channels from 0 to 255, as the tests' colour checks read them.
  kit::Color at(int x, int y) const;

  // The share (0 to 1) of the pixels in `area` for which `test` holds.
  double share(kit::Rect area, const std::function<bool(const kit::Color&)>& test) const;
  // The share of the pixels in `area` that show a warning red (a red dot, a counter past its limit).
  double redShare(kit::Rect area) const;
  // The share of the pixels in `area` that differ from `other`'s by more than a rounding step.
  double differenceFrom(const WindowPixels& other, kit::Rect area) const;

 private:
  void readSize();
  // The share of the pixels (x, y) in `area`, clipped to the image, for which `test` holds.
  double shareOfPixels(kit::Rect area, const std::function<bool(int x, int y)>& test) const;
  // The same from `count`, which counts the matching pixels of row `y` from `left` up to `right`.
  double shareOfRows(kit::Rect area, const std::function<long(int y, int left, int right)>& count) const;
  const std::uint32_t* pixelRow(int y) const;

  kit::CairoSurfaceHandle surface_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace e2e
