/*
 * Deleters for the owning handles: each calls Cairo's destroy, which drops one reference.
 */
#include "kit/gfx/CairoHandles.h"

#include <cairo.h>

namespace kit {

void CairoSurfaceRelease::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
void CairoContextRelease::operator()(cairo_t* context) const { cairo_destroy(context); }

}  // namespace kit
