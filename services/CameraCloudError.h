#pragma once

#include <string>

#include "kit/foundation/Error.h"

namespace services {

inline constexpr const char* kCameraCloudErrorDomain = "CameraCloudErrorDomain";

enum class CameraCloudErrorCode : int {
  accessTokenMissing = 110001,
  cameraNotFound = 120002,
  cameraOffline = 120007,
};

// An error of kCameraCloudErrorDomain with the standard description of its code.
kit::Error cameraCloudError(CameraCloudErrorCode code);

}  // namespace services
