/*
 * Keeps cameras keyed by serial number and answers lookups by serial number or by camera id. Each
 * lookup succeeds only while an access token is set.
 */
#include "services/cameracloud/CameraDirectory.h"

#include <utility>

#include "services/CameraCloudError.h"

namespace services {

void CameraDirectory::setCamera(Camera camera) {
  std::string serialNumber = camera.serialNumber;
  cameras_[serialNumber] = std::move(camera);
}

CameraDirectory::Lookup CameraDirectory::findBySerialNumber(const std::string& serialNumber) const {
  return find([&](const Camera& camera) { return camera.serialNumber == serialNumber; });
}

CameraDirectory::Lookup CameraDirectory::findByCameraId(const std::string& cameraId) const {
  return find([&](const Camera& camera) { return camera.cameraId == cameraId; });
}

template <class Matches>
CameraDirectory::Lookup CameraDirectory::find(Matches matches) const {
  // The token is checked first, so with no token even a known camera fails as accessTokenMissing.
  if (accessToken_.empty()) return kit::failure(cameraCloudError(CameraCloudErrorCode::accessTokenMissing));
  // This is a linear scan in serial-number order. If two cameras share a camera id,
  // `findByCameraId` returns the one with the smaller serial number.
  for (const auto& [serialNumber, camera] : cameras_) {
    if (matches(camera)) return camera;
  }
  return kit::failure(cameraCloudError(CameraCloudErrorCode::cameraNotFound));
}

}  // namespace services
