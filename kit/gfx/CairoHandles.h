#pragma once

#include <memory>

// Cairo's opaque handle types, so kit headers can name them without pulling in cairo.h (the
// typedefs repeat cairo.h's own exactly, which C++ allows), and owning handles for them.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace kit {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const;
};
struct CairoContextRelease {
  void operator()(cairo_t* context) const;
};

using CairoSurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContextHandle = std::unique_ptr<cairo_t, CairoContextRelease>;

}  // namespace kit
