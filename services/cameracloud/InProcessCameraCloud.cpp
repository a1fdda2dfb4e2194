/*
 * Implements the camera cloud over one shared CameraDirectory. The token and cameras set here are
 * read by `cameraInfo` and by every player, since each player holds the same directory. Lookups
 * happen inside the call, but answers go out through the main dispatch.
 */
#include "services/cameracloud/InProcessCameraCloud.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "services/cameracloud/CameraDirectory.h"
#include "services/cameracloud/InProcessCameraPlayer.h"

namespace services {

InProcessCameraCloud::InProcessCameraCloud() : directory_(std::make_shared<CameraDirectory>()) {}

void InProcessCameraCloud::setCamera(const std::string& serialNumber, const std::string& cameraId, bool online) {
  directory_->setCamera({serialNumber, cameraId, online});
}

std::string InProcessCameraCloud::version() const { return "in-process 1.0"; }

void InProcessCameraCloud::setAccessToken(const std::string& token) { directory_->setAccessToken(token); }

void InProcessCameraCloud::cameraInfo(const std::string& serialNumber, CameraInfoHandler handler) {
  // Answered as the cloud stood when asked.
  auto lookup = directory_->findBySerialNumber(serialNumber);
  // The handler sees the result captured when asked; changes made to the directory before it runs
  // do not affect it.
  kit::dispatchMain([handler = std::move(handler), lookup = std::move(lookup)] {
    if (!handler) return;
    if (!lookup) {
      handler(kit::failure(lookup.error()));
      return;
    }
    // Only the serial number and the online flag are reported; an offline camera is still a
    // success here, unlike when playing.
    handler(CameraInfo{lookup->serialNumber, lookup->online});
  });
}

std::shared_ptr<CameraCloudPlayer> InProcessCameraCloud::createPlayer(const std::string& cameraId) {
  return std::make_shared<InProcessCameraPlayer>(directory_, cameraId);
}

void InProcessCameraCloud::releasePlayer(const std::shared_ptr<CameraCloudPlayer>& player) {
  // A null player is ignored. Releasing destroys the player, which then refuses to start or stop.
  if (player) player->destroy();
}

}  // namespace services
