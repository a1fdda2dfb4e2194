#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "kit/foundation/Result.h"

namespace kit {
class ViewController;
}

namespace services {

struct VideoRecorderOptions {
  double minimumDuration = 2;        // seconds; finishing earlier is not offered
  double maximumDuration = 15;       // seconds; recording ends by itself then
  int bitRate = 2'000'000;           // bits per second
  std::filesystem::path musicTrack;  // the one background track offered; none when empty
};

// What a finished recording left on the device.
struct RecordedVideo {
  std::filesystem::path videoPath;
  std::filesystem::path stillImagePath;
};

// The short-video recorder: a recording screen presented over the caller's screen. Main thread
// only; the completion runs on the main run loop once the screen is gone.
class VideoRecorder {
 public:
  // The recording, or nothing when the user cancelled or it could not be kept.
  using Completion = std::function<void(const std::optional<RecordedVideo>& video)>;

  virtual ~VideoRecorder() = default;

  // Start-up: the service's own log, then its initialisation, which answers on the main run loop.
  virtual void setDebugLogEnabled(bool enabled) = 0;
  virtual void initialize(std::function<void(const kit::Result<void>& ready)> completion) = 0;

  virtual void record(kit::ViewController& presenter, const VideoRecorderOptions& options, Completion completion) = 0;
};

}  // namespace services
