#pragma once

#include <cstdint>

#include "kit/gfx/CairoHandles.h"
#include "kit/gfx/Color.h"

namespace kit {

// Cairo image surfaces as the decoders, encoders and Canvas share them: ARGB32 premultiplied
// (RGB24 when opaque), one 32-bit native-endian word per pixel.

// A new cleared surface, or nullptr when the size is empty or larger than we accept (Cairo's
// 32767-pixel side, and a pixel budget that keeps a forged header from exhausting memory).
CairoSurfaceHandle makeImageSurface(int width, int height, bool hasAlpha);

// Unpremultiplied colour of a pixel; clear outside the surface.
Color readPixel(cairo_surface_t* surface, int x, int y);

// Turns straight-alpha pixels, stored as native-endian ARGB words, into premultiplied ones.
void premultiplyPixels(cairo_surface_t* surface);

// A surface of half the width and height (rounded up), each pixel the mean of the up to four
// it covers; nullptr when the surface is a single pixel already.
CairoSurfaceHandle halveSurface(cairo_surface_t* surface);

}  // namespace kit
