#pragma once

#include <memory>

#include "kit/gfx/Geometry.h"

namespace kit {

class Canvas;
class Image;

// What the camera sees on a machine without one: colour bars, a ball that moves with the time
// and the time itself, so two pictures taken a second apart differ. Safe on any thread.
class CameraScene {
 public:
  CameraScene() = delete;

  // The scene at `seconds` (since 1970, local time shown) filling `area` of a canvas.
  static void draw(Canvas& canvas, Rect area, double seconds);
  // The scene as a picture of `pixelSize` at scale 1.
  static std::shared_ptr<Image> image(Size pixelSize, double seconds);
};

}  // namespace kit
