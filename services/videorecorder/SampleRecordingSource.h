#pragma once

#include <filesystem>
#include <memory>

#include "services/videorecorder/RecordingSource.h"

namespace services {

// The sample a take stands for: a clip and its still image.
struct RecorderSample {
  std::filesystem::path clip;
  std::filesystem::path still;
};

// Takes that are fresh copies of a sample, whatever their length; the screen shows its still.
class SampleRecordingSource final : public RecordingSource {
 public:
  explicit SampleRecordingSource(RecorderSample sample);

  bool isReady() const override;
  std::shared_ptr<kit::Image> preview(double seconds) override;
  kit::Result<RecordedVideo> keep(double seconds, const std::filesystem::path& folder,
                                  const VideoRecorderOptions& options) const override;

 private:
  const RecorderSample sample_;
  std::shared_ptr<kit::Image> still_;  // read on first preview
};

}  // namespace services
