#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kit/net/UrlExchange.h"
#include "services/CameraCloud.h"

namespace services {

struct CloudEndpoint;

// The camera cloud over HTTP (the school service's stand-in in this project): online states by
// serial number, and players that stream a camera by its id, all asked with the access token the
// school API handed out.
class NetworkCameraCloud final : public CameraCloud {
 public:
  // baseUrl: the cloud's address, such as "http://127.0.0.1:8021/cloud".
  explicit NetworkCameraCloud(std::string baseUrl);
  ~NetworkCameraCloud() override;

  const std::string& appKey() const { return appKey_; }

  void start(const std::string& appKey) override { appKey_ = appKey; }
  std::string version() const override;
  void setAccessToken(const std::string& token) override;
  void cameraInfo(const std::string& serialNumber, CameraInfoHandler handler) override;
  std::shared_ptr<CameraCloudPlayer> createPlayer(const std::string& cameraId) override;
  void releasePlayer(const std::shared_ptr<CameraCloudPlayer>& player) override;

 private:
  std::shared_ptr<CloudEndpoint> endpoint_;
  std::string appKey_;
  // Questions still on their way, each let go of once answered.
  std::map<std::uint64_t, kit::UrlExchange> questions_;
  std::uint64_t nextQuestion_ = 0;
};

}  // namespace services
