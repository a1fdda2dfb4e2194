#pragma once

#include <memory>

#include "services/CameraCloudPlayerDelegate.h"

namespace kit {
class View;
}

namespace services {

// Plays one camera's live video into a view. Events go to the delegate on the main run loop:
// messages while it plays, or one failure. After destroy it plays no more and sends nothing.
class CameraCloudPlayer {
 public:
  virtual ~CameraCloudPlayer() = default;

  virtual void setDelegate(std::weak_ptr<CameraCloudPlayerDelegate> delegate) = 0;
  virtual void setVideoLevel(int level) = 0;
  // Held weakly: the screen owns the view.
  virtual void setPlayerView(const std::shared_ptr<kit::View>& view) = 0;

  // Answer whether the request was taken; how it went arrives at the delegate.
  virtual bool startRealPlay() = 0;
  virtual bool stopRealPlay() = 0;
  virtual void destroy() = 0;
};

}  // namespace services
