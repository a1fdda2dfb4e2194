#include "kit/gfx/PixelMemory.h"

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "kit/gfx/HugePageMapping.h"

namespace kit {

namespace {

// Smaller surfaces keep the allocator's memory: rounded up to whole huge pages they would hold
// more than a third again of what they use.
constexpr std::size_t kHugePagesFrom = HugePageMapping::kHugePage * 3 / 2;

// Cairo's release of the mapping a surface draws in.
void releaseMapping(void* mapping) { delete static_cast<HugePageMapping*>(mapping); }

const cairo_user_data_key_t kMappingKey{};

}  // namespace

CairoSurfaceHandle createImageSurface(int width, int height, bool hasAlpha) {
  const cairo_format_t format = hasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  const int stride = cairo_format_stride_for_width(format, width);
  const std::size_t bytes = stride > 0 && height > 0 ? std::size_t(stride) * std::size_t(height) : 0;
  if (bytes < kHugePagesFrom) return CairoSurfaceHandle(cairo_image_surface_create(format, width, height));
  auto mapping = HugePageMapping::map(bytes);
  if (!mapping) return CairoSurfaceHandle(cairo_image_surface_create(format, width, height));
  CairoSurfaceHandle surface(cairo_image_surface_create_for_data(mapping->base(), format, width, height, stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
  // Cairo owns the mapping from here on, and releases it when the surface is destroyed.
  if (cairo_surface_set_user_data(surface.get(), &kMappingKey, mapping.get(), releaseMapping) == CAIRO_STATUS_SUCCESS) {
    mapping.release();
    return surface;
  }
  // The surface must not outlive the memory it draws in.
  return CairoSurfaceHandle(cairo_image_surface_create(format, width, height));
}

}  // namespace kit
