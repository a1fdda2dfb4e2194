#include "tests/e2e/WindowPixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "kit/gfx/PngCodec.h"

namespace e2e {

namespace {

constexpr int kRoundingStep = 2;  // per channel

int channelDistance(const kit::Color& a, const kit::Color& b) {
  return std::max(
      {std::abs(int(a.red) - int(b.red)), std::abs(int(a.green) - int(b.green)), std::abs(int(a.blue) - int(b.blue))});
}

}  // namespace

WindowPixels::WindowPixels(const kit::Data& png) : surface_(kit::decodePng(png.data(), png.size())) {
  if (!surface_) throw std::runtime_error("the capture is not a PNG");
  cairo_surface_flush(surface_.get());
  width_ = cairo_image_surface_get_width(surface_.get());
  height_ = cairo_image_surface_get_height(surface_.get());
}

kit::Color WindowPixels::at(int x, int y) const {
  const unsigned char* row =
      cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  // Captures are opaque, so premultiplied and straight colours agree.
  return kit::Color::rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

double WindowPixels::share(kit::Rect area, const std::function<bool(const kit::Color&)>& test) const {
  return shareOfPixels(area, [&](int x, int y) { return test(at(x, y)); });
}

double WindowPixels::redShare(kit::Rect area) const {
  // Red well above its green and blue: the red's own pixels and its text's softened edges on white.
  return share(area, [](const kit::Color& colour) { return colour.red - std::max(colour.green, colour.blue) > 0.3; });
}

double WindowPixels::differenceFrom(const WindowPixels& other, kit::Rect area) const {
  if (other.width_ != width_ || other.height_ != height_) return 1;
  return shareOfPixels(area, [&](int x, int y) { return channelDistance(at(x, y), other.at(x, y)) > kRoundingStep; });
}

double WindowPixels::shareOfPixels(kit::Rect area, const std::function<bool(int x, int y)>& test) const {
  const int left = std::max(0, int(std::floor(area.x())));
  const int top = std::max(0, int(std::floor(area.y())));
  const int right = std::min(width_, int(std::ceil(area.maxX())));
  const int bottom = std::min(height_, int(std::ceil(area.maxY())));
  if (right <= left || bottom <= top) return 0;
  long matching = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) matching += test(x, y) ? 1 : 0;
  }
  return double(matching) / (double(right - left) * (bottom - top));
}

}  // namespace e2e
