#include "services/videorecorder/SceneRecordingSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "kit/foundation/Files.h"
#include "kit/gfx/Image.h"
#include "kit/media/VideoEncoder.h"

namespace services {
namespace {

std::string describe(const kit::Error& error) {
  std::ostringstream text;
  text << error;
  return text.str();
}

}  // namespace

SceneRecordingSource::SceneRecordingSource(CameraFrameSource scene) : scene_(std::move(scene)) {}

std::optional<RecordedVideo> SceneRecordingSource::keep(double seconds, const std::filesystem::path& folder,
                                                        const VideoRecorderOptions& options) const {
  const auto first = scene_(0);
  if (!first) return std::nullopt;
  auto take = freshTakePaths(folder, ".mp4", ".jpg");
  if (!take) return std::nullopt;
  if (auto error = kit::writeFileAtomically(take->stillImagePath, first->jpegData(stillQuality))) {
    discardTake(*take, error.message());
    return std::nullopt;
  }
  if (auto written = writeVideo(take->videoPath, *first, seconds, options.bitRate); !written) {
    discardTake(*take, describe(written.error()));
    return std::nullopt;
  }
  return take;
}

kit::Result<void> SceneRecordingSource::writeVideo(const std::filesystem::path& file, const kit::Image& first,
                                                   double seconds, int bitRate) const {
  auto encoder =
      kit::media::VideoEncoder::create(file, {first.pixelWidth(), first.pixelHeight(), framesPerSecond, bitRate});
  if (!encoder) return kit::failure(encoder.error());
  if (auto appended = (*encoder)->append(first); !appended) return appended;
  const long frames = std::max(1L, std::lround(seconds * framesPerSecond));
  for (long frame = 1; frame < frames; ++frame) {
    const auto picture = scene_(static_cast<double>(frame) / framesPerSecond);
    if (!picture) return kit::failure(kit::Error::described("VideoRecorderErrorDomain", "The camera gave no picture."));
    if (auto appended = (*encoder)->append(*picture); !appended) return appended;
  }
  return (*encoder)->finish();
}

}  // namespace services
