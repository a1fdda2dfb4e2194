/*
 * Plays an in-process camera. `startRealPlay` schedules `play` on the main dispatch, stamped with
 * a new attempt number. `play` looks the camera up in the shared directory. It then either reports
 * the failure to the delegate, or adds an animated test pattern over the view and reports
 * realPlayStarted. `stopRealPlay` and `destroy` bump the attempt and remove the pattern; after
 * `destroy`, start and stop return false.
 */
#include "services/cameracloud/InProcessCameraPlayer.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "services/CameraCloudError.h"
#include "services/cameracloud/CameraDirectory.h"
#include "services/cameracloud/CameraTestPatternView.h"

namespace services {

InProcessCameraPlayer::InProcessCameraPlayer(std::shared_ptr<const CameraDirectory> directory, std::string cameraId)
    : directory_(std::move(directory)), cameraId_(std::move(cameraId)) {}

// Takes the pattern off the view so it does not keep animating after its player is gone.
InProcessCameraPlayer::~InProcessCameraPlayer() { removePattern(); }

void InProcessCameraPlayer::setPlayerView(const std::shared_ptr<kit::View>& view) { view_ = view; }

bool InProcessCameraPlayer::startRealPlay() {
  if (destroyed_) return false;
  // For example: start (attempt 1), then stop (attempt 2) before the dispatch runs. `play(1)` then
  // sees attempt 2 and does nothing.
  const std::uint64_t attempt = ++attempt_;
  // Needs shared_ptr ownership; if the player is gone before the dispatch runs, nothing plays.
  std::weak_ptr<InProcessCameraPlayer> weakSelf = weak_from_this();
  kit::dispatchMain([weakSelf, attempt] {
    if (auto self = weakSelf.lock()) self->play(attempt);
  });
  return true;
}

void InProcessCameraPlayer::play(std::uint64_t attempt) {
  if (destroyed_ || attempt != attempt_) return;
  auto lookup = directory_->findByCameraId(cameraId_);
  // An offline camera is turned into a failure, so the delegate hears cameraOffline rather than a
  // start.
  if (lookup && !lookup->online) lookup = kit::failure(cameraCloudError(CameraCloudErrorCode::cameraOffline));
  if (!lookup) {
    if (auto delegate = delegate_.lock()) delegate->playerDidFail(*this, lookup.error());
    return;
  }
  // Without a live view nothing is drawn, but the start is still reported. A repeated start while
  // playing keeps the existing pattern.
  if (auto view = view_.lock(); view && !pattern_) {
    pattern_ = std::make_shared<CameraTestPatternView>(view->bounds());
    view->addSubview(pattern_);
    pattern_->startAnimating();
  }
  if (auto delegate = delegate_.lock())
    delegate->playerDidReceiveMessage(*this, static_cast<int>(CameraCloudMessage::realPlayStarted));
}

bool InProcessCameraPlayer::stopRealPlay() {
  if (destroyed_) return false;
  ++attempt_;
  removePattern();
  return true;
}

void InProcessCameraPlayer::destroy() {
  // Stops before setting the flag, because `stopRealPlay` does nothing once destroyed.
  stopRealPlay();
  destroyed_ = true;
  delegate_.reset();
}

void InProcessCameraPlayer::removePattern() {
  if (!pattern_) return;
  pattern_->stopAnimating();
  pattern_->removeFromSuperview();
  pattern_.reset();
}

}  // namespace services
