#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/ui/ViewController.h"

namespace kit {

class Button;
class Label;
class VideoView;
namespace media {
class VideoPlayback;
struct VideoFrame;
}  // namespace media

// Posted by a movie player when its playback finishes: the video ended, failed, or the user
// tapped "完成". The object is the player screen; the reason is under finishReasonKey.
inline constexpr const char* MoviePlayerPlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinishNotification";

enum class MovieFinishReason { playbackEnded = 0, playbackError = 1, userExited = 2 };
enum class MovieSourceType { unknown, file, streaming };

// The full-screen movie player: a file path or an http(s) address, played as soon as it shows,
// with "完成", play and pause, and the time played against the length. Presented modally by the
// caller, who dismisses it when it hears the finish notification; "完成" dismisses it when no one
// did. Main thread only.
class MoviePlayerViewController : public ViewController {
 public:
  static constexpr const char* finishReasonKey = "reason";
  static constexpr const char* playTitle = "▶";
  static constexpr const char* pauseTitle = "❚❚";
  static constexpr const char* doneTitle = "完成";
  static constexpr const char* failureText = "无法播放该视频";

  explicit MoviePlayerViewController(std::string contentUrl);
  ~MoviePlayerViewController() override;

  const std::string& contentUrl() const { return contentUrl_; }
  MovieSourceType movieSourceType() const { return sourceType_; }
  void setMovieSourceType(MovieSourceType type) { sourceType_ = type; }

  // Opens the video ahead of showing it; showing does it otherwise.
  void prepareToPlay();
  void play();
  void pause();
  bool isPlaying() const;
  double currentPlaybackTime() const;
  double duration() const;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void makePlaybackIfNeeded();
  void showFrame(const media::VideoFrame& frame);
  void showProgress();
  void showPlayingState();
  void playbackReady();
  void playbackEnded(const Result<void>& outcome);
  void playbackFailed(const std::string& description);
  void tapPlayPause();
  void tapDone();
  void finish(MovieFinishReason reason);

  std::string contentUrl_;
  MovieSourceType sourceType_ = MovieSourceType::unknown;
  std::shared_ptr<media::VideoPlayback> playback_;
  std::shared_ptr<VideoView> videoView_;
  std::shared_ptr<Button> playPauseButton_;
  std::shared_ptr<View> progressFill_;
  std::shared_ptr<Label> timeLabel_;
  std::shared_ptr<Label> messageLabel_;
};

}  // namespace kit
