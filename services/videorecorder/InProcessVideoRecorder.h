#pragma once

#include <filesystem>
#include <memory>

#include "services/VideoRecorder.h"

namespace kit {
class DispatchQueue;
}

namespace services {

// The sample a recording stands for: a clip and its still image.
struct RecorderSample {
  std::filesystem::path clip;
  std::filesystem::path still;
};

// The recorder within this process: its screen "records" the sample, and each recording is a
// fresh copy of the sample's clip and still in `outputFolder` (a temporary or caches folder).
class InProcessVideoRecorder final : public VideoRecorder, public std::enable_shared_from_this<InProcessVideoRecorder> {
 public:
  InProcessVideoRecorder(RecorderSample sample, std::filesystem::path outputFolder);

  void setDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  // Fails when the sample is missing.
  void initialize(std::function<void()> success, std::function<void(const kit::Error& error)> failure) override;
  void record(kit::ViewController& presenter, const VideoRecorderOptions& options, Completion completion) override;

 private:
  void finishRecording(kit::ViewController& screen, bool recorded, Completion completion);

  RecorderSample sample_;
  std::filesystem::path outputFolder_;
  std::shared_ptr<kit::DispatchQueue> files_;
  bool debugLog_ = false;
};

}  // namespace services
