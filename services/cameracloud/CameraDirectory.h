#pragma once

#include <map>
#include <string>

#include "kit/foundation/Result.h"

namespace services {

// The in-process cloud's state, shared by the client and its players: the cameras it knows and
// the access token they are asked with. Main thread only.
class CameraDirectory {
 public:
  struct Camera {
    std::string serialNumber;
    std::string cameraId;
    bool online = false;
  };
  // The camera as a request for it finds it, or why it finds none.
  using Lookup = kit::Result<Camera>;

  void setAccessToken(std::string token) { accessToken_ = std::move(token); }
  const std::string& accessToken() const { return accessToken_; }

  // Adds the camera, or replaces the one with that serial number.
  void setCamera(Camera camera);

  // Each fails without an access token, or when no such camera exists.
  Lookup findBySerialNumber(const std::string& serialNumber) const;
  Lookup findByCameraId(const std::string& cameraId) const;

 private:
  template <class Matches>
  Lookup find(Matches matches) const;

  std::string accessToken_;
  std::map<std::string, Camera> cameras_;  // by serial number
};

}  // namespace services
