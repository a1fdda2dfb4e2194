#include "services/videorecorder/CameraScene.h"

#include "kit/ui/CameraScene.h"

namespace services {

// The same scene the image picker's camera shows, so a photo and a clip of one moment agree.
CameraFrameSource drawnCameraScene(kit::Size pixelSize) {
  return [pixelSize](double seconds) { return kit::CameraScene::image(pixelSize, seconds); };
}

}  // namespace services
