#include "kit/gfx/PngCodec.h"

#include <cairo.h>
#include <png.h>

#include <bit>
#include <cstring>

#include "kit/gfx/ImageSurface.h"

namespace kit {

namespace {

// Frees libpng's reading state on every path, including early returns.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

// Cairo's native-endian ARGB word as libpng names its byte order.
constexpr png_uint_32 kCairoPngFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length) {
  auto* data = static_cast<Data*>(closure);
  data->insert(data->end(), bytes, bytes + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool looksLikePng(const std::uint8_t* bytes, std::size_t size) { return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0; }

bool pngPixelSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes, size)) return false;
  width = static_cast<int>(png.image.width);
  height = static_cast<int>(png.image.height);
  return true;
}

CairoSurfaceHandle decodePng(const std::uint8_t* bytes, std::size_t size) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes, size)) return nullptr;
  const bool hasAlpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  CairoSurfaceHandle surface = makeImageSurface(int(png.image.width), int(png.image.height), hasAlpha);
  if (!surface) return nullptr;
  png.image.format = kCairoPngFormat;
  cairo_surface_flush(surface.get());
  if (!png_image_finish_read(&png.image, nullptr, cairo_image_surface_get_data(surface.get()),
                             cairo_image_surface_get_stride(surface.get()), nullptr)) {
    return nullptr;
  }
  if (hasAlpha) premultiplyPixels(surface.get());
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Data encodePng(cairo_surface_t* surface) {
  Data data;
  if (!surface || cairo_surface_write_to_png_stream(surface, appendToData, &data) != CAIRO_STATUS_SUCCESS) return {};
  return data;
}

}  // namespace kit
