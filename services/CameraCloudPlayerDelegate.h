#pragma once

#include "kit/foundation/Error.h"

namespace services {

class CameraCloudPlayer;

// Message codes a player sends; a screen may take any message as "playing".
enum class CameraCloudMessage : int {
  realPlayStarted = 1,
};

// Every method has an empty default.
class CameraCloudPlayerDelegate {
 public:
  virtual ~CameraCloudPlayerDelegate() = default;
  virtual void playerDidReceiveMessage(CameraCloudPlayer& player, int messageCode);
  // `error` carries the cloud's integer code and a description.
  virtual void playerDidFail(CameraCloudPlayer& player, const kit::Error& error);
};

}  // namespace services
