#pragma once

#include <memory>

#include "kit/foundation/Result.h"

#include "services/videorecorder/CameraScene.h"
#include "services/videorecorder/RecordingSource.h"

namespace services {

// Takes recorded from a camera scene: an MP4 of the scene for the length held, frame by frame at
// framesPerSecond, and a JPEG still of its first frame. The preview is the scene itself.
class SceneRecordingSource final : public RecordingSource {
 public:
  static constexpr int framesPerSecond = 25;
  static constexpr double stillQuality = 0.8;

  explicit SceneRecordingSource(CameraFrameSource scene);

  bool isReady() const override { return static_cast<bool>(scene_); }
  std::shared_ptr<kit::Image> preview(double seconds) override { return scene_(seconds); }
  kit::Result<RecordedVideo> keep(double seconds, const std::filesystem::path& folder,
                                  const VideoRecorderOptions& options) const override;

 private:
  // The unfinished file goes with the encoder when a step fails.
  kit::Result<void> writeVideo(const std::filesystem::path& file, const kit::Image& first, double seconds,
                               int bitRate) const;

  const CameraFrameSource scene_;
};

}  // namespace services
