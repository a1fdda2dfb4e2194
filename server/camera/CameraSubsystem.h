#pragma once

#include <memory>
#include <optional>

#include "server/SchoolSubsystem.h"

namespace school {

class CameraCatalog;
class CameraCloudHost;
class CloudTokenBook;

// The classroom cameras, the camera-cloud tokens the school API hands out, and the camera cloud's
// stand-in, which listens on a port of its own when the settings give it one.
class CameraSubsystem final : public SchoolSubsystem {
 public:
  CameraSubsystem();
  ~CameraSubsystem() override;

  // The cameras come from the seed's "live.json"; none when it has no such file.
  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes /*routes*/) override {}

  const CameraCatalog& cameras() const { return *cameras_; }
  CloudTokenBook& cloudTokens() { return *cloudTokens_; }

  bool hasCloud() const { return cloud_ != nullptr; }
  // Starts the cloud on its settings' port, or on a free one when the service's is 0 too; answers
  // the port, none when it cannot listen.
  std::optional<int> startCloud(int servicePort);
  void stopCloud();

 private:
  std::unique_ptr<CameraCatalog> cameras_;
  std::unique_ptr<CloudTokenBook> cloudTokens_;
  std::unique_ptr<CameraCloudHost> cloud_;
  int cloudPort_ = 0;
};

}  // namespace school
