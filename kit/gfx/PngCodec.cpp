/*
 * Reads PNGs into Cairo image surfaces with libpng's simplified API. It writes them back either
 * through Cairo's own PNG writer or through a libpng writer with filtering turned off. Decoding
 * has libpng write Cairo's byte order straight into the surface, then premultiplies when the image
 * has alpha. The unfiltered writer converts each premultiplied row to straight bytes in a
 * caller-owned buffer and appends the output to caller-owned Data.
 */
#include "kit/gfx/PngCodec.h"

#include <cairo.h>
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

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

// Frees libpng's writing state on every path, including its error jumps' return.
struct PngWriter {
  // Either pointer is null when allocation fails; info is null whenever png is, which is why
  // encodeUnfilteredPng checks only info.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngWriter() = default;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
};

// libpng's write callback: io_ptr is the Data given to png_set_write_fn, and it grows by each
// chunk libpng emits.
void appendPngBytes(png_structp png, png_bytep bytes, png_size_t length) {
  auto* data = static_cast<Data*>(png_get_io_ptr(png));
  data->insert(data->end(), bytes, bytes + length);
}

// RGB24 is opaque by its format. ARGB32 counts as opaque only when every pixel's top byte is 0xff.
// Rows are read at the stride, skipping padding, and the scan stops at the first translucent
// pixel.
bool isOpaque(cairo_surface_t* surface) {
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) return true;
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t word;
      std::memcpy(&word, data + std::size_t(y) * stride + 4 * std::size_t(x), 4);
      if ((word >> 24) != 0xff) return false;
    }
  }
  return true;
}

// One row as straight (not premultiplied) RGB or RGBA bytes, rounded as Cairo's own writer rounds.
void straightRow(const unsigned char* source, int width, bool withAlpha, std::vector<png_byte>& row) {
  row.clear();
  for (int x = 0; x < width; ++x) {
    std::uint32_t word;
    std::memcpy(&word, source + 4 * std::size_t(x), 4);
    // Without alpha the divisor is 255, so (c*255+127)/255 gives c back unchanged.
    const std::uint32_t alpha = withAlpha ? word >> 24 : 0xff;
    auto straight = [alpha](std::uint32_t channel) {
      // Undoes premultiplication with rounding: channel 64 at alpha 128 gives (64*255+64)/128 =
      // 128. At alpha zero the colour is lost, so it becomes black.
      return png_byte(alpha == 0 ? 0 : ((channel & 0xff) * 255 + alpha / 2) / alpha);
    };
    row.push_back(straight(word >> 16));
    row.push_back(straight(word >> 8));
    row.push_back(straight(word));
    if (withAlpha) row.push_back(png_byte(alpha));
  }
}

// libpng reports a failure by jumping back into this frame, so everything that changes while it
// writes belongs to the caller.
bool writeUnfiltered(PngWriter& writer, cairo_surface_t* surface, Data& data, std::vector<png_byte>& row) {
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const bool withAlpha = !isOpaque(surface);
  // setjmp returns nonzero when a libpng error jumps back here. Locals changed after this point
  // would be indeterminate then, so width, height and withAlpha are fixed before it, and data and
  // row live in the caller.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_set_write_fn(writer.png, &data, appendPngBytes, nullptr);
  png_set_IHDR(writer.png, writer.info, png_uint_32(width), png_uint_32(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(writer.png, 9);
  png_write_info(writer.png, writer.info);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    straightRow(pixels + std::size_t(y) * stride, width, withAlpha, row);
    png_write_row(writer.png, row.data());
  }
  png_write_end(writer.png, writer.info);
  return true;
}

cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length) {
  auto* data = static_cast<Data*>(closure);
  data->insert(data->end(), bytes, bytes + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool looksLikePng(const std::uint8_t* bytes, std::size_t size) { return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0; }

bool pngPixelSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
  PngImage png;
  // begin_read parses only the header, so the size is known without decoding pixels. On failure
  // the outputs are left untouched.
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
  // Overriding the format makes finish_read convert any colour type and depth to Cairo's byte
  // order. An RGB24 surface also receives an opaque alpha byte, which Cairo ignores.
  png.image.format = kCairoPngFormat;
  cairo_surface_flush(surface.get());
  if (!png_image_finish_read(&png.image, nullptr, cairo_image_surface_get_data(surface.get()),
                             cairo_image_surface_get_stride(surface.get()), nullptr)) {
    return nullptr;
  }
  // libpng produces straight alpha while Cairo expects premultiplied, so this pass runs only when
  // the image carries alpha.
  if (hasAlpha) premultiplyPixels(surface.get());
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Data encodePng(cairo_surface_t* surface) {
  Data data;
  if (!surface || cairo_surface_write_to_png_stream(surface, appendToData, &data) != CAIRO_STATUS_SUCCESS) return {};
  return data;
}

Data encodeUnfilteredPng(cairo_surface_t* surface) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    return {};
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
  // Flushed so that pending Cairo drawing reaches the memory read below.
  cairo_surface_flush(surface);
  PngWriter writer;
  if (!writer.info) return {};
  Data data;
  std::vector<png_byte> row;
  // A failure after libpng has emitted some bytes still returns empty Data, not the partial
  // stream.
  if (!writeUnfiltered(writer, surface, data, row)) return {};
  return data;
}

}  // namespace kit
