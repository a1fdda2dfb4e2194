#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/CameraCloudPlayer.h"

namespace services {

class CameraDirectory;
class CameraTestPatternView;

// A player of the in-process cloud: once started on an online camera (with an access token) it
// draws a moving test pattern over its view and says so; otherwise it reports the failure.
class InProcessCameraPlayer final : public CameraCloudPlayer,
                                    public std::enable_shared_from_this<InProcessCameraPlayer> {
 public:
  InProcessCameraPlayer(std::shared_ptr<const CameraDirectory> directory, std::string cameraId);
  ~InProcessCameraPlayer() override;

  void setDelegate(std::weak_ptr<CameraCloudPlayerDelegate> delegate) override { delegate_ = std::move(delegate); }
  void setVideoLevel(int level) override { videoLevel_ = level; }
  void setPlayerView(const std::shared_ptr<kit::View>& view) override;
  bool startRealPlay() override;
  bool stopRealPlay() override;
  void destroy() override;

  const std::string& cameraId() const { return cameraId_; }
  int videoLevel() const { return videoLevel_; }
  bool isDestroyed() const { return destroyed_; }
  bool isPlaying() const { return pattern_ != nullptr; }

 private:
  void play(std::uint64_t attempt);
  void removePattern();

  std::shared_ptr<const CameraDirectory> directory_;
  std::string cameraId_;
  std::weak_ptr<CameraCloudPlayerDelegate> delegate_;
  std::weak_ptr<kit::View> view_;
  std::shared_ptr<CameraTestPatternView> pattern_;
  int videoLevel_ = 0;
  bool destroyed_ = false;
  // Each start and stop begins a new attempt, so a start still on its way after a stop is dropped.
  std::uint64_t attempt_ = 0;
};

}  // namespace services
