#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/foundation/Data.h"
#include "kit/gfx/CairoHandles.h"

namespace kit {

// JPEG through TurboJPEG, to and from opaque Cairo image surfaces.
bool looksLikeJpeg(const std::uint8_t* bytes, std::size_t size);
// nullptr when the bytes are not a JPEG TurboJPEG can read.
CairoSurfaceHandle decodeJpeg(const std::uint8_t* bytes, std::size_t size);
// The JPEG's size in pixels from its header alone; false when it has none.
bool jpegPixelSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);
// Decoded at the largest of TurboJPEG's scales whose pixels come to at most maxPixels and, when
// smaller scales can, still cover minWidth x minHeight; nullptr when even the smallest scale is
// over maxPixels.
CairoSurfaceHandle decodeJpegWithin(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels, int minWidth,
                                    int minHeight);
// Decoded at the smallest cheap scale (see jpegScaleDivisor) that covers wantedWidth x
// wantedHeight, which `divisor` tells; nullptr when the bytes are not a readable JPEG.
CairoSurfaceHandle decodeJpegCovering(const std::uint8_t* bytes, std::size_t size, int wantedWidth, int wantedHeight,
                                      int& divisor);
// quality 1-100; transparent pixels come out over black, as premultiplied pixels do.
Data encodeJpeg(cairo_surface_t* surface, int quality);

}  // namespace kit
