#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"
#include "kit/media/VideoFrame.h"

namespace kit {
class DispatchQueue;
class Timer;
}  // namespace kit

namespace kit::media {

class VideoDecoder;

// What a playback tells the one who shows it, always on the main run loop.
struct VideoPlaybackListener {
  std::function<void()> ready;  // the duration and size are known
  std::function<void(const VideoFrame& frame)> showFrame;
  // Once, when playing is over for good: success at the end of the video, or the error that
  // stopped it (when the source would not open, without `ready` before it).
  std::function<void(const Result<void>& outcome)> ended;
};

// Plays a video file or address in real time by the run loop's clock: opening and decoding run
// on a serial queue a few frames ahead, and each frame is handed over on the main run loop when
// its time has come (late frames are skipped, so a slow decoder never drags the clock).
// Main thread only.
class VideoPlayback : public std::enable_shared_from_this<VideoPlayback> {
 public:
  static constexpr int framesAhead = 6;
  static constexpr double tickInterval = 1.0 / 60;

  static std::shared_ptr<VideoPlayback> make(std::string fileOrAddress, VideoPlaybackListener listener);
  ~VideoPlayback();
  VideoPlayback(const VideoPlayback&) = delete;
  VideoPlayback& operator=(const VideoPlayback&) = delete;

  // Opens the source in the background; play() does it when needed.
  void prepare();
  void play();
  void pause();

  bool isReady() const { return ready_; }
  bool isPlaying() const { return playing_; }
  bool hasEnded() const { return ended_; }
  double currentTime() const;
  double duration() const { return duration_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Decoding;
  struct Opened {
    double duration = 0;
    int width = 0;
    int height = 0;
  };
  struct Batch {
    std::deque<VideoFrame> frames;
    bool ended = false;
  };

  struct Passkey {};

 public:
  VideoPlayback(Passkey, std::string fileOrAddress, VideoPlaybackListener listener);

 private:
  void opened(Result<Opened> result);
  // A failed batch brings no frames: nothing plays after a decoding error.
  void received(Result<Batch> batch);
  void requestFrames();
  // On the decoding queue: up to `wanted` frames, fewer at the end of the source.
  static Result<Batch> decodeBatch(VideoDecoder& decoder, std::size_t wanted);
  void startClock();
  void stopClock();
  void tick();
  void show(const VideoFrame& frame);
  void fail(const Error& error);

  VideoPlaybackListener listener_;
  std::shared_ptr<Decoding> decoding_;  // shared with the queue's tasks; touched only there
  std::shared_ptr<DispatchQueue> queue_;
  std::shared_ptr<Timer> timer_;
  std::deque<VideoFrame> buffered_;
  bool preparing_ = false;
  bool ready_ = false;
  bool wantsToPlay_ = false;
  bool playing_ = false;
  bool requesting_ = false;
  bool sourceEnded_ = false;
  bool ended_ = false;
  bool failed_ = false;
  double duration_ = 0;
  int width_ = 0;
  int height_ = 0;
  double playedBefore_ = 0;  // seconds played up to the last start
  double startedAt_ = 0;     // run-loop time of the last start
  double shownUpTo_ = -1;    // time of the last frame handed over
};

}  // namespace kit::media
