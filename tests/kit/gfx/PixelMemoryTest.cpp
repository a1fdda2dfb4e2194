#include "kit/gfx/PixelMemory.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kit {
namespace {

// Small sizes come from Cairo's own memory, a full screen and more from huge pages; each is
// cleared, in the asked format, and draws and frees like any image surface (the sanitizer build
// sees a drawing outside the memory or a mapping freed twice).
TEST(PixelMemoryTest, SurfacesOfEverySizeAreClearedAndDrawable) {
  struct Case {
    int width;
    int height;
    bool hasAlpha;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 1, false}, Case{375, 667, true}, Case{750, 1334, true},
                        Case{750, 1334, false}, Case{1125, 2001, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.hasAlpha ? " alpha" : " opaque"));
    CairoSurfaceHandle surface = createImageSurface(c.width, c.height, c.hasAlpha);
    ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(surface.get()), c.hasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(surface.get()), c.height);
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const std::size_t bytes = std::size_t(stride) * std::size_t(c.height);
    if (bytes > 0) {
      EXPECT_TRUE(std::all_of(pixels, pixels + bytes, [](unsigned char byte) { return byte == 0; }));
    }

    CairoContextHandle context(cairo_create(surface.get()));
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_paint(context.get());
    context.reset();
    cairo_surface_flush(surface.get());
    if (bytes > 0) {
      // The last pixel, as a native-endian word: white in its colour bits.
      std::uint32_t last = 0;
      std::memcpy(&last, pixels + bytes - 4, 4);
      EXPECT_EQ(last & 0xffffff, 0xffffffu);
    }
  }
}

}  // namespace
}  // namespace kit
