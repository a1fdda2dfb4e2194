/*
 * Builds the camera catalog, the cloud token book and, when the settings give a cloud port, the
 * cloud host, in that order. The host keeps references to the other two, and the subsystem owns
 * all three.
 */
#include "server/camera/CameraSubsystem.h"

#include <string>

#include "server/SchoolSettings.h"
#include "server/camera/CameraCatalog.h"
#include "server/camera/CameraCloudHost.h"
#include "server/camera/CloudTokenBook.h"
#include "server/store/SchoolStore.h"

namespace school {

// Defaulted here, where the forward-declared members' types are complete, so the unique_ptrs can
// destroy them.
CameraSubsystem::CameraSubsystem() = default;
CameraSubsystem::~CameraSubsystem() = default;

kit::Result<void> CameraSubsystem::openTables(const SubsystemSetup& setup) {
  if (const auto file = setup.seedFolder / "live.json"; std::filesystem::exists(file)) {
    // A catalog that fails to read fails openTables as a whole.
    cameras_ = std::make_unique<CameraCatalog>(KIT_TRY(CameraCatalog::read(file)));
  } else {
    cameras_ = std::make_unique<CameraCatalog>();
  }
  const SchoolSettings& settings = setup.settings;
  cloudTokens_ = std::make_unique<CloudTokenBook>(
      settings.cameraTokenLifetimeSeconds, [&store = setup.store](const std::string& sessionTokenHash, double now) {
        const auto session = store.session(sessionTokenHash);
        return session && !session->ended && now < session->expiresAt;
      });
  if (settings.cameraCloudPort) {
    CameraCloudHost::Options cloud;
    cloud.prefix = settings.cameraCloudPrefix;
    cloud.limits = settings.cameraCloudLimits;
    cloud_ = std::make_unique<CameraCloudHost>(std::move(cloud), *cameras_, *cloudTokens_, setup.clock, setup.log);
    cloudPort_ = *settings.cameraCloudPort;
  }
  return {};
}

std::optional<int> CameraSubsystem::startCloud(int servicePort) {
  // A service started on port 0 puts the cloud on a free port too; otherwise the cloud takes the
  // port saved from cameraCloudPort.
  return cloud_->start(servicePort == 0 ? 0 : cloudPort_);
}

// Does nothing when the settings gave no cloud port, since then no host was made.
void CameraSubsystem::stopCloud() {
  if (cloud_) cloud_->stop();
}

}  // namespace school
