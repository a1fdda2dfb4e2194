#include "kit/gfx/ImageSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/gfx/PixelMemory.h"

namespace kit {

namespace {
constexpr int kMaxSide = 32767;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

std::uint32_t wordAt(const unsigned char* row, int x) {
  std::uint32_t word;
  std::memcpy(&word, row + 4 * x, 4);
  return word;
}
}  // namespace

CairoSurfaceHandle makeImageSurface(int width, int height, bool hasAlpha) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (std::int64_t(width) * height > kMaxPixels) return nullptr;
  CairoSurfaceHandle surface = createImageSurface(width, height, hasAlpha);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

Color readPixel(cairo_surface_t* surface, int x, int y) {
  if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
      y >= cairo_image_surface_get_height(surface)) {
    return Color::clearColor();
  }
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + std::size_t(y) * cairo_image_surface_get_stride(surface);
  const std::uint32_t word = wordAt(row, x);
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  const double a = opaque ? 255 : double(word >> 24);
  if (a == 0) return Color::clearColor();
  auto straight = [a](std::uint32_t c) { return double(std::lround(double(c & 0xff) * 255 / a)); };
  return {straight(word >> 16), straight(word >> 8), straight(word), a / 255};
}

void premultiplyPixels(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = data + std::size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t word = wordAt(row, x);
      const std::uint32_t a = word >> 24;
      if (a == 255) continue;
      auto scaled = [a](std::uint32_t c) { return ((c & 0xff) * a + 127) / 255; };
      const std::uint32_t result = (a << 24) | (scaled(word >> 16) << 16) | (scaled(word >> 8) << 8) | scaled(word);
      std::memcpy(row + 4 * x, &result, 4);
    }
  }
}

CairoSurfaceHandle halveSurface(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  if (width <= 1 && height <= 1) return nullptr;
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const int halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
  CairoSurfaceHandle half = makeImageSurface(halfWidth, halfHeight, hasAlpha);
  if (!half) return nullptr;
  cairo_surface_flush(surface);
  cairo_surface_flush(half.get());
  const unsigned char* source = cairo_image_surface_get_data(surface);
  const int sourceStride = cairo_image_surface_get_stride(surface);
  unsigned char* target = cairo_image_surface_get_data(half.get());
  const int targetStride = cairo_image_surface_get_stride(half.get());
  for (int y = 0; y < halfHeight; ++y) {
    const unsigned char* row0 = source + std::size_t(2 * y) * sourceStride;
    const unsigned char* row1 = source + std::size_t(std::min(2 * y + 1, height - 1)) * sourceStride;
    unsigned char* out = target + std::size_t(y) * targetStride;
    for (int x = 0; x < halfWidth; ++x) {
      const int x0 = 2 * x, x1 = std::min(2 * x + 1, width - 1);
      const std::uint32_t p[4] = {wordAt(row0, x0), wordAt(row0, x1), wordAt(row1, x0), wordAt(row1, x1)};
      std::uint32_t result = 0;
      // Premultiplied channels average correctly one byte at a time.
      for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sum =
            (p[0] >> shift & 0xff) + (p[1] >> shift & 0xff) + (p[2] >> shift & 0xff) + (p[3] >> shift & 0xff);
        result |= ((sum + 2) / 4) << shift;
      }
      std::memcpy(out + 4 * x, &result, 4);
    }
  }
  cairo_surface_mark_dirty(half.get());
  return half;
}

}  // namespace kit
