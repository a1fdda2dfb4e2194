/*
 * Builds camera-cloud errors: the code's integer value becomes the error code and a fixed sentence
 * becomes the description.
 */
#include "services/CameraCloudError.h"

namespace services {
namespace {

std::string describe(CameraCloudErrorCode code) {
  switch (code) {
    case CameraCloudErrorCode::accessTokenMissing: return "The access token is missing or has expired.";
    case CameraCloudErrorCode::cameraNotFound: return "The camera does not exist.";
    case CameraCloudErrorCode::cameraOffline: return "The camera is offline.";
  }
  // Reached for any value outside the three named codes, because the switch has no default case.
  return "The camera cloud failed.";
}

}  // namespace

kit::Error cameraCloudError(CameraCloudErrorCode code) {
  return {kCameraCloudErrorDomain, static_cast<int>(code), describe(code), {}};
}

}  // namespace services
