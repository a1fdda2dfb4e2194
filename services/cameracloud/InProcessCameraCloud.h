#pragma once

#include <memory>
#include <string>

#include "services/CameraCloud.h"

namespace services {

class CameraDirectory;

// The camera cloud within this process: cameras are configured here (by tests or the local set-up)
// as online or offline, and players draw a test pattern instead of video.
class InProcessCameraCloud final : public CameraCloud {
 public:
  InProcessCameraCloud();

  // Adds the camera, or changes the one with that serial number.
  void setCamera(const std::string& serialNumber, const std::string& cameraId, bool online);
  const std::string& appKey() const { return appKey_; }

  void start(const std::string& appKey) override { appKey_ = appKey; }
  std::string version() const override;
  void setAccessToken(const std::string& token) override;
  void cameraInfo(const std::string& serialNumber, CameraInfoHandler handler) override;
  std::shared_ptr<CameraCloudPlayer> createPlayer(const std::string& cameraId) override;
  void releasePlayer(const std::shared_ptr<CameraCloudPlayer>& player) override;

 private:
  std::shared_ptr<CameraDirectory> directory_;
  std::string appKey_;
};

}  // namespace services
