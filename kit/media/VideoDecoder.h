#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/media/FfmpegHandles.h"
#include "kit/media/PixelConverter.h"
#include "kit/media/VideoFrame.h"

namespace kit::media {

// Reads the video stream of a file or an http(s) address, frame after frame. Blocking: run it on
// a serial queue, never on the main thread. One thread at a time.
class VideoDecoder {
 public:
  // Fails with a message for a missing, truncated or unreadable file, an address that does not
  // answer, or a source without video.
  static Result<std::unique_ptr<VideoDecoder>> open(const std::string& fileOrAddress);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  double duration() const { return duration_; }  // seconds; 0 when the source does not say
  int width() const;
  int height() const;
  double framesPerSecond() const { return framesPerSecond_; }

  // The next frame, nothing once the video has ended, or the error that stopped it.
  Result<std::optional<VideoFrame>> nextFrame();

 private:
  VideoDecoder() = default;
  Result<void> openSource(const std::string& fileOrAddress);
  Result<bool> feedCodec();  // false once the source is drained
  double secondsOf(long long timestamp) const;

  InputFormatHandle format_;
  CodecContextHandle codec_;
  FrameHandle frame_;
  PacketHandle packet_;
  PixelConverter converter_;
  int streamIndex_ = -1;
  double duration_ = 0;
  double framesPerSecond_ = 0;
  bool draining_ = false;
};

}  // namespace kit::media
