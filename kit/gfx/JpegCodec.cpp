#include "kit/gfx/JpegCodec.h"

#include <cairo.h>
#include <turbojpeg.h>

#include <bit>
#include <memory>

#include "kit/gfx/ImageSurface.h"

namespace kit {

namespace {

struct TurboJpegRelease {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegRelease>;

struct TurboJpegBufferRelease {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// Cairo's native-endian ARGB word as TurboJPEG names its byte order.
constexpr int kCairoPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

}  // namespace

bool looksLikeJpeg(const std::uint8_t* bytes, std::size_t size) {
  return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

CairoSurfaceHandle decodeJpeg(const std::uint8_t* bytes, std::size_t size) {
  TurboJpegHandle decoder(tjInitDecompress());
  if (!decoder) return nullptr;
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(decoder.get(), bytes, static_cast<unsigned long>(size), &width, &height, &subsampling,
                          &colorspace) != 0) {
    return nullptr;
  }
  CairoSurfaceHandle surface = makeImageSurface(width, height, false);
  if (!surface) return nullptr;
  cairo_surface_flush(surface.get());
  const int result = tjDecompress2(decoder.get(), bytes, static_cast<unsigned long>(size),
                                   cairo_image_surface_get_data(surface.get()), width,
                                   cairo_image_surface_get_stride(surface.get()), height, kCairoPixelFormat, 0);
  // A warning (say, a truncated file) still leaves what was decoded, as photo viewers show it.
  if (result != 0 && tjGetErrorCode(decoder.get()) != TJERR_WARNING) return nullptr;
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Data encodeJpeg(cairo_surface_t* surface, int quality) {
  TurboJpegHandle encoder(tjInitCompress());
  if (!encoder || !surface) return {};
  cairo_surface_flush(surface);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  const int result = tjCompress2(encoder.get(), cairo_image_surface_get_data(surface),
                                 cairo_image_surface_get_width(surface), cairo_image_surface_get_stride(surface),
                                 cairo_image_surface_get_height(surface), kCairoPixelFormat, &buffer, &length,
                                 TJSAMP_420, quality, 0);
  std::unique_ptr<unsigned char, TurboJpegBufferRelease> owned(buffer);
  if (result != 0 || !buffer) return {};
  return Data(buffer, buffer + length);
}

}  // namespace kit
