/*
 * Reads a decoded PNG capture, or a Cairo image surface, as 32-bit pixels found row by row through
 * the surface's stride. Every share it answers runs through shareOfRows, which widens the asked
 * area to whole pixels, clips it to the image and divides the counted pixels by the clipped area.
 * Colours and differences use only the red, green and blue bytes and leave the top byte aside.
 */
#include "tests/e2e/WindowPixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "kit/gfx/PngCodec.h"

namespace e2e {

namespace {

constexpr int kRoundingStep = 2;  // per channel

// Whether two opaque pixels differ in a channel by more than a rounding step.
bool pixelsDiffer(std::uint32_t a, std::uint32_t b) {
  // Shifts 0, 8 and 16 take blue, green and red; for example 200 against 203 in one channel
  // differs by 3 and counts, while 200 against 202 does not.
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kRoundingStep) return true;
  }
  return false;
}

}  // namespace

WindowPixels::WindowPixels(const kit::Data& png) : surface_(kit::decodePng(png.data(), png.size())) {
  if (!surface_) throw std::runtime_error("the capture is not a PNG");
  readSize();
}

WindowPixels::WindowPixels(kit::CairoSurfaceHandle surface) : surface_(std::move(surface)) {
  if (!surface_) throw std::runtime_error("the window could not be captured");
  readSize();
}

void WindowPixels::readSize() {
  // Flushed before the size is read and before any pixel data is read straight from the surface's
  // memory.
  cairo_surface_flush(surface_.get());
  width_ = cairo_image_surface_get_width(surface_.get());
  height_ = cairo_image_surface_get_height(surface_.get());
}

kit::Color WindowPixels::at(int x, int y) const {
  const std::uint32_t pixel = pixelRow(y)[x];
  // Captures are opaque, so premultiplied and straight colours agree.
  return kit::Color::rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

double WindowPixels::share(kit::Rect area, const std::function<bool(const kit::Color&)>& test) const {
  return shareOfPixels(area, [&](int x, int y) { return test(at(x, y)); });
}

double WindowPixels::redShare(kit::Rect area) const {
  // Red well above its green and blue: the red's own pixels and its text's softened edges on white.
  return share(area,
               [](const kit::Color& colour) { return colour.red - std::max(colour.green, colour.blue) > 0.3 * 255; });
}

double WindowPixels::differenceFrom(const WindowPixels& other, kit::Rect area) const {
  // Captures of different sizes have no pixels in common to compare, so they count as wholly
  // different.
  if (other.width_ != width_ || other.height_ != height_) return 1;
  // Compared a row at a time: this runs on every poll of a wait, over the whole window.
  return shareOfRows(area, [&](int y, int left, int right) {
    const std::uint32_t* row = pixelRow(y);
    const std::uint32_t* otherRow = other.pixelRow(y);
    long differing = 0;
    for (int x = left; x < right; ++x) differing += pixelsDiffer(row[x], otherRow[x]) ? 1 : 0;
    return differing;
  });
}

double WindowPixels::shareOfPixels(kit::Rect area, const std::function<bool(int x, int y)>& test) const {
  return shareOfRows(area, [&](int y, int left, int right) {
    long matching = 0;
    for (int x = left; x < right; ++x) matching += test(x, y) ? 1 : 0;
    return matching;
  });
}

double WindowPixels::shareOfRows(kit::Rect area, const std::function<long(int y, int left, int right)>& count) const {
  // The area is widened to whole pixels and clipped to the image: x 10.5 with width 3 ends at 13.5
  // and spans pixels 10 to 13, four columns; an area wholly outside the image gives 0.
  const int left = std::max(0, int(std::floor(area.x())));
  const int top = std::max(0, int(std::floor(area.y())));
  const int right = std::min(width_, int(std::ceil(area.maxX())));
  const int bottom = std::min(height_, int(std::ceil(area.maxY())));
  if (right <= left || bottom <= top) return 0;
  long matching = 0;
  for (int y = top; y < bottom; ++y) matching += count(y, left, right);
  // For example 25 matching pixels in a clipped 10 by 10 area give 0.25.
  return double(matching) / (double(right - left) * (bottom - top));
}

const std::uint32_t* WindowPixels::pixelRow(int y) const {
  // Rows begin a stride apart, and the stride can be more than the width times 4 bytes.
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_.get()) +
                                                std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface_.get()));
}

}  // namespace e2e
