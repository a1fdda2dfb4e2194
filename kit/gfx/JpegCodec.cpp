/*
 * Decodes JPEG bytes into opaque Cairo image surfaces and encodes such surfaces back through
 * TurboJPEG. Each public function makes its own TurboJPEG handle, and the unique_ptr destroys it
 * on every return. The decoders read the header, choose an output size and pass it to decodeAt,
 * which decodes straight into a new surface's pixel memory. decodeJpegWithin chooses among
 * TurboJPEG's own scaling factors, and decodeJpegCovering uses jpegScaleDivisor.
 */
#include "kit/gfx/JpegCodec.h"

#include <cairo.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/gfx/ImageSurface.h"
#include "kit/gfx/JpegScale.h"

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

// Tests only the start-of-image marker and the lead byte of the next marker, so a match does not
// mean the rest decodes.
bool looksLikeJpeg(const std::uint8_t* bytes, std::size_t size) {
  return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

namespace {

struct JpegHeader {
  int width = 0;
  int height = 0;
};

// Subsampling and colourspace are read only because the call needs somewhere to store them, and
// they are then dropped.
std::optional<JpegHeader> readHeader(tjhandle decoder, const std::uint8_t* bytes, std::size_t size) {
  JpegHeader header;
  int subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(decoder, bytes, static_cast<unsigned long>(size), &header.width, &header.height, &subsampling,
                          &colorspace) != 0) {
    return std::nullopt;
  }
  return header;
}

// tjDecompress2 chooses its scale from width and height, so passing a size that TJSCALED produced
// decodes at that factor. makeImageSurface rejects empty or oversized sizes before any decoding
// starts.
CairoSurfaceHandle decodeAt(tjhandle decoder, const std::uint8_t* bytes, std::size_t size, int width, int height) {
  CairoSurfaceHandle surface = makeImageSurface(width, height, false);
  if (!surface) return nullptr;
  cairo_surface_flush(surface.get());
  const int result =
      tjDecompress2(decoder, bytes, static_cast<unsigned long>(size), cairo_image_surface_get_data(surface.get()),
                    width, cairo_image_surface_get_stride(surface.get()), height, kCairoPixelFormat, 0);
  // A warning (say, a truncated file) still leaves what was decoded, as photo viewers show it.
  if (result != 0 && tjGetErrorCode(decoder) != TJERR_WARNING) return nullptr;
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

CairoSurfaceHandle decodeJpeg(const std::uint8_t* bytes, std::size_t size) {
  TurboJpegHandle decoder(tjInitDecompress());
  if (!decoder) return nullptr;
  const auto header = readHeader(decoder.get(), bytes, size);
  return header ? decodeAt(decoder.get(), bytes, size, header->width, header->height) : nullptr;
}

bool jpegPixelSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
  TurboJpegHandle decoder(tjInitDecompress());
  const auto header = decoder ? readHeader(decoder.get(), bytes, size) : std::nullopt;
  if (!header) return false;
  width = header->width;
  height = header->height;
  return true;
}

CairoSurfaceHandle decodeJpegWithin(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels, int minWidth,
                                    int minHeight) {
  TurboJpegHandle decoder(tjInitDecompress());
  const auto header = decoder ? readHeader(decoder.get(), bytes, size) : std::nullopt;
  if (!header) return nullptr;
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  std::vector<tjscalingfactor> shrinking;
  for (int i = 0; i < count; ++i) {
    if (factors[i].num <= factors[i].denom) shrinking.push_back(factors[i]);  // never larger than the picture
  }
  // Sorts in descending order by comparing cross-multiplied fractions: 1/2 comes before 3/8
  // because 1*8 > 3*2.
  std::sort(shrinking.begin(), shrinking.end(),
            [](const tjscalingfactor& a, const tjscalingfactor& b) { return a.num * b.denom > b.num * a.denom; });
  // The largest scale that fits, then smaller ones while they still cover what is wanted.
  std::optional<std::pair<int, int>> chosen;
  for (const tjscalingfactor& factor : shrinking) {
    const int width = TJSCALED(header->width, factor);
    const int height = TJSCALED(header->height, factor);
    // Multiplies in 64 bits so that large sides cannot overflow int before the budget test.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels) continue;
    // Example, if the factors were 1, 1/2, 1/4 and 1/8: a 4000x3000 photo with a budget of
    // 4,000,000 and a minimum of 800x600. 1/1 (12M pixels) is skipped, 1/2 (2000x1500) is chosen,
    // 1/4 (1000x750) still covers and replaces it, and 1/8 (500x375) falls short and ends the
    // loop. The first scale under budget is kept even when it is below the minimum.
    if (chosen && (width < minWidth || height < minHeight)) break;
    chosen = std::make_pair(width, height);
  }
  return chosen ? decodeAt(decoder.get(), bytes, size, chosen->first, chosen->second) : nullptr;
}

// divisor is set before decoding, so it is written even when decodeAt then fails.
CairoSurfaceHandle decodeJpegCovering(const std::uint8_t* bytes, std::size_t size, int wantedWidth, int wantedHeight,
                                      int& divisor) {
  TurboJpegHandle decoder(tjInitDecompress());
  const auto header = decoder ? readHeader(decoder.get(), bytes, size) : std::nullopt;
  if (!header) return nullptr;
  divisor = jpegScaleDivisor(header->width, header->height, wantedWidth, wantedHeight);
  return decodeAt(decoder.get(), bytes, size, jpegScaledSide(header->width, divisor),
                  jpegScaledSide(header->height, divisor));
}

// Uses 4:2:0 subsampling and passes quality through as given. The top byte of each word is
// ignored, so ARGB32 alpha is dropped and the premultiplied colour is kept.
Data encodeJpeg(cairo_surface_t* surface, int quality) {
  TurboJpegHandle encoder(tjInitCompress());
  if (!encoder || !surface) return {};
  cairo_surface_flush(surface);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  const int result =
      tjCompress2(encoder.get(), cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                  cairo_image_surface_get_stride(surface), cairo_image_surface_get_height(surface), kCairoPixelFormat,
                  &buffer, &length, TJSAMP_420, quality, 0);
  // Takes ownership before checking the result, so a buffer from a failed call is still freed with
  // tjFree.
  std::unique_ptr<unsigned char, TurboJpegBufferRelease> owned(buffer);
  if (result != 0 || !buffer) return {};
  return Data(buffer, buffer + length);
}

}  // namespace kit
