#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/media/FfmpegHandles.h"
#include "kit/media/PixelConverter.h"

extern "C" {
struct AVStream;
}

namespace kit {
class Image;
}

namespace kit::media {

struct VideoEncoderSettings {
  int width = 480;  // pixels, even
  int height = 480;
  int framesPerSecond = 25;
  int bitRate = 2'000'000;  // bits per second
};

// Writes frames one after another into an MP4 file (H.264 where the codec library has an
// encoder for it, MPEG-4 Part 2 otherwise). Frames of another size are scaled to the video's.
// An encoder dropped before finish() removes its file, so no half-written video is left behind.
// Not thread-safe: one thread at a time, usually a serial queue.
class VideoEncoder {
 public:
  static Result<std::unique_ptr<VideoEncoder>> create(std::filesystem::path file, VideoEncoderSettings settings);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // The next frame, shown 1 / framesPerSecond after the one before.
  Result<void> append(const Image& frame);
  // Flushes the codec and completes the file; nothing may be appended afterwards.
  Result<void> finish();

  const std::string& codecName() const { return codecName_; }
  long frameCount() const { return nextFrame_; }

 private:
  VideoEncoder(std::filesystem::path file, VideoEncoderSettings settings);
  Result<void> open();
  Result<void> send(const AVFrame* frame);

  std::filesystem::path file_;
  VideoEncoderSettings settings_;
  OutputFormatHandle format_;
  CodecContextHandle codec_;
  AVStream* stream_ = nullptr;  // owned by format_
  FrameHandle frame_;
  PacketHandle packet_;
  PixelConverter converter_;
  std::string codecName_;
  long nextFrame_ = 0;
  bool fileCreated_ = false;
  bool finished_ = false;
};

}  // namespace kit::media
