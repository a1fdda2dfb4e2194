/*
 * Copies pixels between Cairo image surfaces and FFmpeg frames through one swscale context held by
 * the converter. Both directions go through sws_getCachedContext, which keeps the existing scaler
 * while the sizes and formats stay the same and builds a new one when they change. Encoding calls
 * fill with a frame whose buffers are already allocated; decoding calls imageOf, which makes a new
 * opaque surface the size of the frame. Cairo's pixel word order is mapped to FFmpeg's byte-order
 * names once, at compile time.
 */
#include "kit/media/PixelConverter.h"

#include <bit>

#include <cairo.h>

#include "kit/gfx/Image.h"
#include "kit/gfx/ImageSurface.h"
#include "kit/media/MediaError.h"

#include "kit/media/FfmpegLibrary.h"

namespace kit::media {
namespace {

// Cairo's native-endian ARGB32 and RGB24 words as FFmpeg names their byte order.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
// Cairo keeps each pixel as one native 32-bit word with alpha in the top byte; on a little-endian
// machine its bytes lie in memory as B, G, R, A, hence BGRA, and on a big-endian one as A, R, G,
// B.
constexpr AVPixelFormat kCairoArgb = kLittleEndian ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
// RGB24 uses the same word with the top byte unused, so that byte is named 0 rather than alpha.
constexpr AVPixelFormat kCairoRgb = kLittleEndian ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_0RGB;

}  // namespace

Result<void> PixelConverter::fill(AVFrame& frame, const Image& image) {
  cairo_surface_t* surface = image.surface();
  // Flushed so any drawing Cairo still holds back is in the pixel memory before swscale reads it.
  cairo_surface_flush(surface);
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  const auto format = image.hasAlpha() ? kCairoArgb : kCairoRgb;
  // Ownership goes into the call and comes back in its result; a null result leaves the converter
  // without a scaler, and the next call builds one from scratch.
  scaler_.reset(ffmpeg().sws_getCachedContext(scaler_.release(), width, height, format, frame.width, frame.height,
                                              static_cast<AVPixelFormat>(frame.format), SWS_BILINEAR, nullptr, nullptr,
                                              nullptr));
  if (!scaler_) return failure(mediaError("preparing the picture", AVERROR(EINVAL)));
  // Cairo surfaces are packed into a single plane, so only the first entry of the plane arrays is
  // given.
  const uint8_t* source[] = {cairo_image_surface_get_data(surface)};
  const int sourceStride[] = {cairo_image_surface_get_stride(surface)};
  ffmpeg().sws_scale(scaler_.get(), source, sourceStride, 0, height, frame.data, frame.linesize);
  return {};
}

Result<std::shared_ptr<Image>> PixelConverter::imageOf(const AVFrame& frame) {
  // The third argument asks for a surface without alpha, which matches the RGB24 layout used as
  // the target below.
  auto surface = makeImageSurface(frame.width, frame.height, false);
  if (!surface) return failure(mediaError("making room for a picture", AVERROR(ENOMEM)));
  scaler_.reset(ffmpeg().sws_getCachedContext(scaler_.release(), frame.width, frame.height,
                                              static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                              kCairoRgb, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler_) return failure(mediaError("converting a picture", AVERROR(EINVAL)));
  // Flushed before swscale writes into the surface's memory directly, and marked dirty afterwards
  // so Cairo rereads the changed pixels.
  cairo_surface_flush(surface.get());
  uint8_t* target[] = {cairo_image_surface_get_data(surface.get())};
  const int targetStride[] = {cairo_image_surface_get_stride(surface.get())};
  ffmpeg().sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, target, targetStride);
  cairo_surface_mark_dirty(surface.get());
  // Wrapped at scale 1, so one image point is one frame pixel.
  return Image::adopt(std::move(surface), 1);
}

}  // namespace kit::media
