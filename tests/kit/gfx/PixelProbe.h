#pragma once

#include <cmath>
#include <memory>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Image.h"

namespace kit::test {

inline bool isDark(const Color& c) { return c.alpha > 0.5 && c.red < 128 && c.green < 128 && c.blue < 128; }

inline bool near(const Color& a, const Color& b, double tolerance = 2) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance / 255 + 1e-9;
}

// Dark pixels of a canvas inside a rectangle given in points.
inline int darkPixels(Canvas& canvas, Rect points) {
  const int x0 = int(std::floor(points.minX() * canvas.scale())), x1 = int(std::ceil(points.maxX() * canvas.scale()));
  const int y0 = int(std::floor(points.minY() * canvas.scale())), y1 = int(std::ceil(points.maxY() * canvas.scale()));
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += isDark(canvas.pixel(x, y));
  return count;
}

// Pixel rows (of the canvas) that hold at least one dark pixel inside a rectangle in points.
inline int darkRows(Canvas& canvas, Rect points) {
  int rows = 0;
  const double step = 1 / canvas.scale();
  for (double y = points.minY(); y < points.maxY(); y += step)
    rows += darkPixels(canvas, {points.x(), y, points.width(), step}) > 0;
  return rows;
}

// An image of `size` points at `scale`, its left half red and its right half blue.
inline std::shared_ptr<Image> twoColourImage(Size size, double scale = 1) {
  Canvas canvas(size, scale);
  canvas.fillRect({0, 0, size.width / 2, size.height}, Color::rgb(255, 0, 0));
  canvas.fillRect({size.width / 2, 0, size.width / 2, size.height}, Color::rgb(0, 0, 255));
  return canvas.snapshot();
}

inline const Color kRed = Color::rgb(255, 0, 0);
inline const Color kBlue = Color::rgb(0, 0, 255);
inline const Color kGreen = Color::rgb(0, 255, 0);
inline const Color kWhite = Color::rgb(255, 255, 255);
inline const Color kClear = Color::clearColor();

}  // namespace kit::test
