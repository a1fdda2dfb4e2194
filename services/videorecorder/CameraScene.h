#pragma once

#include <functional>
#include <memory>

#include "kit/gfx/Geometry.h"

namespace kit {
class Image;
}

namespace services {

// What the camera sees at a time in seconds from the start of a take. Called from the main
// thread for the preview and from a background queue for the recording, so it must not touch
// shared state.
using CameraFrameSource = std::function<std::shared_ptr<kit::Image>(double seconds)>;

// The drawn camera scene (kit::CameraScene) at a pixel size: it moves with the time, so every
// moment of a recording looks different.
CameraFrameSource drawnCameraScene(kit::Size pixelSize);

}  // namespace services
