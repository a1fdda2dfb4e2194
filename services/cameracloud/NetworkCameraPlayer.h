#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/net/UrlConnectionDelegate.h"
#include "services/CameraCloudPlayer.h"
#include "services/cameracloud/CloudEndpoint.h"

namespace kit {
class Image;
class UrlConnection;
class VideoView;
}  // namespace kit

namespace services {

class LatestFrameDecoder;
class MultipartReader;

// A player of the networked cloud: streams the camera's live pictures, decodes them off the main
// run loop and shows the newest in a video view over its player view. The first picture of each
// start is the "playing" message; a refusal, a lost stream or a lapsed token is one failure.
class NetworkCameraPlayer final : public CameraCloudPlayer,
                                  public kit::UrlConnectionDelegate,
                                  public std::enable_shared_from_this<NetworkCameraPlayer> {
 public:
  static constexpr const char* kStreamBoundary = "pomaruframe";

  NetworkCameraPlayer(std::shared_ptr<const CloudEndpoint> endpoint, std::string cameraId);
  ~NetworkCameraPlayer() override;

  void setDelegate(std::weak_ptr<CameraCloudPlayerDelegate> delegate) override { delegate_ = std::move(delegate); }
  void setVideoLevel(int level) override { videoLevel_ = level; }
  void setPlayerView(const std::shared_ptr<kit::View>& view) override;
  bool startRealPlay() override;
  bool stopRealPlay() override;
  void destroy() override;

  const std::string& cameraId() const { return cameraId_; }
  int videoLevel() const { return videoLevel_; }
  bool isPlaying() const { return connection_ != nullptr; }
  // Pictures shown since the last start.
  long framesShown() const { return framesShown_; }

  void didReceiveResponse(kit::UrlConnection& connection, const kit::UrlResponse& response) override;
  void didReceiveData(kit::UrlConnection& connection, const kit::Data& chunk) override;
  void didFinishLoading(kit::UrlConnection& connection) override;
  void didFailWithError(kit::UrlConnection& connection, const kit::Error& error) override;

 private:
  void show(std::uint64_t attempt, std::shared_ptr<kit::Image> picture);
  void fail(const kit::Error& error);
  void endStream();
  void removeVideoView();

  std::shared_ptr<const CloudEndpoint> endpoint_;
  std::string cameraId_;
  std::weak_ptr<CameraCloudPlayerDelegate> delegate_;
  std::weak_ptr<kit::View> view_;
  std::shared_ptr<kit::VideoView> videoView_;
  int videoLevel_ = 0;
  bool destroyed_ = false;

  // The stream of the current start: the refusal's body when not 200, else its pictures.
  std::shared_ptr<kit::UrlConnection> connection_;
  std::optional<int> status_;
  std::string refusal_;
  std::unique_ptr<MultipartReader> reader_;
  std::unique_ptr<LatestFrameDecoder> decoder_;
  long framesShown_ = 0;
  // Each start and stop begins a new attempt, so pictures of an old stream are dropped.
  std::uint64_t attempt_ = 0;
};

}  // namespace services
