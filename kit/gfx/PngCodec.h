#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/foundation/Data.h"
#include "kit/gfx/CairoHandles.h"

namespace kit {

// PNG to and from Cairo image surfaces: decoded with libpng (any colour type and depth, to
// 8-bit premultiplied ARGB, or RGB24 without transparency), encoded with Cairo's writer.
bool looksLikePng(const std::uint8_t* bytes, std::size_t size);
// nullptr when the bytes are not a PNG libpng can read.
CairoSurfaceHandle decodePng(const std::uint8_t* bytes, std::size_t size);
// The PNG's size in pixels from its header alone; false when it has none.
bool pngPixelSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);
Data encodePng(cairo_surface_t* surface);
// The same pixels with every row stored unfiltered and deflated at the strongest level. A flat
// drawing comes out about as small as with filters, and decodes in about half the time: what suits
// a picture the program reads at every start.
Data encodeUnfilteredPng(cairo_surface_t* surface);

}  // namespace kit
