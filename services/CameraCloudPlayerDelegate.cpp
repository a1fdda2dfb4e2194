#include "services/CameraCloudPlayerDelegate.h"

namespace services {

void CameraCloudPlayerDelegate::playerDidReceiveMessage(CameraCloudPlayer& /*player*/, int /*messageCode*/) {}
void CameraCloudPlayerDelegate::playerDidFail(CameraCloudPlayer& /*player*/, const kit::Error& /*error*/) {}

}  // namespace services
