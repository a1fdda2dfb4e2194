#pragma once

#include "kit/gfx/CairoHandles.h"

namespace kit {

// A new cleared Cairo image surface, ARGB32 with alpha and RGB24 without, whatever its size (an
// empty one included; Cairo's error surface when it cannot be made). A surface of a full screen
// or more is backed by transparent huge pages where the system offers them: the kernel then
// clears its memory two megabytes a fault instead of four kilobytes a fault, and on a virtual
// machine those thousand small faults cost more than decoding or drawing the screen's picture.
CairoSurfaceHandle createImageSurface(int width, int height, bool hasAlpha);

}  // namespace kit
