#pragma once

#include <filesystem>
#include <memory>

#include "services/VideoRecorder.h"
#include "services/videorecorder/CameraScene.h"
#include "services/videorecorder/SampleRecordingSource.h"

namespace kit {
class DispatchQueue;
}

namespace services {

class RecordingSource;
class RecordingViewController;

// The recorder within this process: its screen shows what the source sees, and each finished
// take is written by the source into `outputFolder` (a temporary or caches folder) on a serial
// queue, so the main run loop never waits for encoding or copying.
class InProcessVideoRecorder final : public VideoRecorder, public std::enable_shared_from_this<InProcessVideoRecorder> {
 public:
  // Real recordings of a camera scene.
  InProcessVideoRecorder(CameraFrameSource scene, std::filesystem::path outputFolder);
  // Each take a fresh copy of the sample's clip and still.
  InProcessVideoRecorder(RecorderSample sample, std::filesystem::path outputFolder);
  InProcessVideoRecorder(std::shared_ptr<RecordingSource> source, std::filesystem::path outputFolder);

  void setDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  // Fails when the source cannot make takes (a missing sample, no scene).
  void initialize(std::function<void(const kit::Result<void>& ready)> completion) override;
  void record(kit::ViewController& presenter, const VideoRecorderOptions& options, Completion completion) override;

 private:
  void finishRecording(RecordingViewController& screen, const VideoRecorderOptions& options, bool recorded,
                       Completion completion);

  std::shared_ptr<RecordingSource> source_;
  std::filesystem::path outputFolder_;
  std::shared_ptr<kit::DispatchQueue> files_;
  bool debugLog_ = false;
};

}  // namespace services
