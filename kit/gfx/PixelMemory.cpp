#include "kit/gfx/PixelMemory.h"

#include <cairo.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kit {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Smaller surfaces keep the allocator's memory: rounded up to whole huge pages they would hold
// more than a third again of what they use.
constexpr std::size_t kHugePagesFrom = kHugePage * 3 / 2;

std::size_t roundUp(std::size_t value, std::size_t unit) { return (value + unit - 1) / unit * unit; }

// Anonymous memory in whole huge pages starting at a huge-page boundary, which is what lets the
// kernel back it with huge pages; unmapped with the surface that draws in it.
class HugePageMapping {
 public:
  static std::unique_ptr<HugePageMapping> map(std::size_t bytes) {
    const std::size_t length = roundUp(bytes, kHugePage);
    // Mapped a huge page longer, then trimmed to the boundary inside it.
    const std::size_t mapped = length + kHugePage;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + length;
    if (start + mapped > end) munmap(reinterpret_cast<void*>(end), start + mapped - end);
    auto* base = reinterpret_cast<unsigned char*>(aligned);
    // Advice only: where huge pages are off, the memory works in small ones.
    madvise(base, length, MADV_HUGEPAGE);
    return std::unique_ptr<HugePageMapping>(new HugePageMapping(base, length));
  }

  ~HugePageMapping() { munmap(base_, length_); }
  HugePageMapping(const HugePageMapping&) = delete;
  HugePageMapping& operator=(const HugePageMapping&) = delete;

  unsigned char* base() const { return base_; }

  static void release(void* mapping) { delete static_cast<HugePageMapping*>(mapping); }

 private:
  HugePageMapping(unsigned char* base, std::size_t length) : base_(base), length_(length) {}

  unsigned char* base_;
  std::size_t length_;
};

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
  if (cairo_surface_set_user_data(surface.get(), &kMappingKey, mapping.get(), HugePageMapping::release) ==
      CAIRO_STATUS_SUCCESS) {
    mapping.release();
    return surface;
  }
  // The surface must not outlive the memory it draws in.
  return CairoSurfaceHandle(cairo_image_surface_create(format, width, height));
}

}  // namespace kit
