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
// quality 1-100; transparent pixels come out over black, as premultiplied pixels do.
Data encodeJpeg(cairo_surface_t* surface, int quality);

}  // namespace kit
