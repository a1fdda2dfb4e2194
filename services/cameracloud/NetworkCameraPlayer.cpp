/*
 * Streams a camera's live pictures. startRealPlay opens a connection to "/live", and the
 * connection's delegate callbacks pass a 200 body through a multipart reader into a decoder. The
 * decoder's pictures go to show(), which puts them in a video view over the player view. A body
 * that is not 200 is collected instead and parsed as the refusal when it finishes. Every start,
 * stop and failure bumps attempt_, so pictures from an earlier stream that arrive late are
 * dropped. fail() ends the stream and reports to the delegate.
 */
#include "services/cameracloud/NetworkCameraPlayer.h"

#include <utility>

#include "kit/net/UrlConnection.h"
#include "kit/net/UrlError.h"
#include "kit/ui/VideoView.h"
#include "services/cameracloud/CloudAnswerReader.h"
#include "services/cameracloud/LatestFrameDecoder.h"
#include "services/cameracloud/MultipartReader.h"

namespace services {
namespace {

// This is the reader's limit for one part. A bigger part makes the reader malformed, and the
// stream then fails as unparseable.
constexpr std::size_t kPictureLimitBytes = 8 * 1024 * 1024;
// Refusal bodies are kept up to 64 KiB. A chunk that would pass the limit is dropped whole: with
// 65,000 bytes held, a 1,000-byte chunk is skipped.
constexpr std::size_t kRefusalLimitBytes = 64 * 1024;
constexpr int kHttpOk = 200;

}  // namespace

NetworkCameraPlayer::NetworkCameraPlayer(std::shared_ptr<const CloudEndpoint> endpoint, std::string cameraId)
    : endpoint_(std::move(endpoint)), cameraId_(std::move(cameraId)) {}

NetworkCameraPlayer::~NetworkCameraPlayer() {
  // Ends the stream and takes the video view out of the player view, so neither is left behind by
  // a player that is gone.
  endStream();
  removeVideoView();
}

void NetworkCameraPlayer::setPlayerView(const std::shared_ptr<kit::View>& view) { view_ = view; }

bool NetworkCameraPlayer::startRealPlay() {
  if (destroyed_) return false;
  // Any earlier stream is ended first, so a player has at most one connection at a time.
  endStream();
  const std::uint64_t attempt = ++attempt_;
  framesShown_ = 0;
  reader_ = std::make_unique<MultipartReader>(kStreamBoundary, kPictureLimitBytes);
  // The decoder's callback holds only a weak pointer, so decoding never keeps the player alive.
  // The captured attempt tells this start's pictures apart from those of any other start.
  std::weak_ptr<NetworkCameraPlayer> weakSelf = weak_from_this();
  decoder_ = std::make_unique<LatestFrameDecoder>([weakSelf, attempt](std::shared_ptr<kit::Image> picture) {
    if (auto self = weakSelf.lock()) self->show(attempt, std::move(picture));
  });
  // weak_from_this is empty unless the player is owned by a shared_ptr, as createPlayer makes it.
  connection_ = kit::UrlConnection::create(endpoint_->request("/live", "cameraId", cameraId_, 0), weak_from_this());
  connection_->start();
  return true;
}

bool NetworkCameraPlayer::stopRealPlay() {
  if (destroyed_) return false;
  // Bumping the attempt drops any picture the decoder has already handed off for the stream being
  // stopped.
  ++attempt_;
  endStream();
  removeVideoView();
  return true;
}

void NetworkCameraPlayer::destroy() {
  stopRealPlay();
  // The flag is set after stopRealPlay, because stopRealPlay does nothing once the player is
  // destroyed.
  destroyed_ = true;
  delegate_.reset();
}

void NetworkCameraPlayer::didReceiveResponse(kit::UrlConnection&, const kit::UrlResponse& response) {
  status_ = response.statusCode;
}

void NetworkCameraPlayer::didReceiveData(kit::UrlConnection&, const kit::Data& chunk) {
  // No response yet counts as not 200 as well, since an empty status_ differs from kHttpOk.
  if (status_ != kHttpOk) {
    if (refusal_.size() + chunk.size() <= kRefusalLimitBytes) refusal_.append(chunk.begin(), chunk.end());
    return;
  }
  const auto parts = reader_->feed(chunk);
  if (!parts) {
    fail(kit::urlError(kit::UrlErrorCannotParseResponse, endpoint_->baseUrl));
    return;
  }
  for (const auto& part : *parts) {
    if (part.contentType == "image/jpeg") {
      decoder_->submit(part.body);
    } else if (part.contentType.starts_with("application/json")) {
      // The cloud's last word on a stream it ends: why, as a refusal would say it.
      const auto outcome = CloudAnswerReader::parse(kit::stringFromData(part.body));
      // A JSON part always ends the stream. If it parses as a success, the failure is reported as
      // a lost connection; otherwise the cloud's own error is passed on.
      fail(outcome ? kit::urlError(kit::UrlErrorNetworkConnectionLost, endpoint_->baseUrl) : outcome.error());
      return;
    }
  }
}

void NetworkCameraPlayer::didFinishLoading(kit::UrlConnection&) {
  if (status_ != kHttpOk) {
    const auto outcome = CloudAnswerReader::parse(refusal_);
    // A refusal whose body parses as a success is reported as a bad server response. Otherwise the
    // error the cloud gave is reported.
    fail(outcome ? kit::urlError(kit::UrlErrorBadServerResponse, endpoint_->baseUrl) : outcome.error());
    return;
  }
  // A 200 stream has no normal end here, so its finishing is reported as a lost connection.
  fail(kit::urlError(kit::UrlErrorNetworkConnectionLost, endpoint_->baseUrl));
}

void NetworkCameraPlayer::didFailWithError(kit::UrlConnection&, const kit::Error& error) { fail(error); }

void NetworkCameraPlayer::show(std::uint64_t attempt, std::shared_ptr<kit::Image> picture) {
  // Pictures of an earlier attempt, or any picture after destroy, are ignored.
  if (destroyed_ || attempt != attempt_) return;
  auto view = view_.lock();
  if (!view) return;
  if (!videoView_) {
    // The video view is made at the first picture, sized to the player view's bounds at that
    // moment.
    videoView_ = std::make_shared<kit::VideoView>(view->bounds());
    view->addSubview(videoView_);
  }
  videoView_->setPicture(std::move(picture));
  // framesShown_ is reset at each start, so the "playing" message goes out once per start.
  if (++framesShown_ == 1) {
    if (auto delegate = delegate_.lock())
      delegate->playerDidReceiveMessage(*this, static_cast<int>(CameraCloudMessage::realPlayStarted));
  }
}

void NetworkCameraPlayer::fail(const kit::Error& error) {
  ++attempt_;
  endStream();
  if (auto delegate = delegate_.lock()) delegate->playerDidFail(*this, error);
}

void NetworkCameraPlayer::endStream() {
  // The connection is cancelled before it is released, so it stops calling back into a stream that
  // is already gone.
  if (connection_) connection_->cancel();
  connection_.reset();
  decoder_.reset();
  reader_.reset();
  status_.reset();
  refusal_.clear();
}

void NetworkCameraPlayer::removeVideoView() {
  if (!videoView_) return;
  videoView_->removeFromSuperview();
  videoView_.reset();
}

}  // namespace services
