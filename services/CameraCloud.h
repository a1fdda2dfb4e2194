#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "services/CameraCloudPlayer.h"

namespace services {

// What the cloud knows of a camera.
struct CameraInfo {
  std::string serialNumber;
  bool isOnline = false;
};

// The camera-cloud live-video client: started once at launch with its app key; screens set the
// access token the school API hands out and then ask about cameras and play them. Main thread
// only; every answer and player event arrives on the main run loop.
class CameraCloud {
 public:
  using CameraInfoHandler = std::function<void(const kit::Result<CameraInfo>& info)>;

  virtual ~CameraCloud() = default;

  virtual void start(const std::string& appKey) = 0;
  virtual std::string version() const = 0;

  // Used by every later request and player of this client.
  virtual void setAccessToken(const std::string& token) = 0;

  virtual void cameraInfo(const std::string& serialNumber, CameraInfoHandler handler) = 0;

  // A player for the camera; nothing plays before startRealPlay.
  virtual std::shared_ptr<CameraCloudPlayer> createPlayer(const std::string& cameraId) = 0;
  // Stops and destroys the player if it still plays; it sends no event afterwards.
  virtual void releasePlayer(const std::shared_ptr<CameraCloudPlayer>& player) = 0;
};

}  // namespace services
