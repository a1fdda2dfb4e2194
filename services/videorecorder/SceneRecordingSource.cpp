/*
 * Records a take from a camera scene. The scene's frame at time zero becomes a JPEG still. An
 * encoder sized from that frame then writes it, followed by the scene sampled every
 * 1/framesPerSecond second up to the requested length. If the scene returns no picture at any
 * step, the take fails, and failures that happen after the take paths are chosen go through
 * discardTake.
 */
#include "services/videorecorder/SceneRecordingSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/foundation/Files.h"
#include "kit/gfx/Image.h"
#include "kit/media/VideoEncoder.h"

namespace services {
namespace {

kit::Error noPicture() { return kit::Error::described(kVideoRecorderErrorDomain, "The camera gave no picture."); }

}  // namespace

SceneRecordingSource::SceneRecordingSource(CameraFrameSource scene) : scene_(std::move(scene)) {}

kit::Result<RecordedVideo> SceneRecordingSource::keep(double seconds, const std::filesystem::path& folder,
                                                      const VideoRecorderOptions& options) const {
  // The first frame is fetched before any take paths are asked for, so a scene with no picture
  // fails without touching the folder.
  const auto first = scene_(0);
  if (!first) return kit::failure(noPicture());
  auto take = freshTakePaths(folder, ".mp4", ".jpg");
  if (!take) return take;
  // The still is written before the video, so a later video failure is still handed to discardTake
  // along with both paths.
  if (const auto written = kit::writeFileAtomically(take->stillImagePath, first->jpegData(stillQuality)); !written) {
    return discardTake(*take, kit::Error::described(kVideoRecorderErrorDomain, written.error().description));
  }
  if (auto written = writeVideo(take->videoPath, *first, seconds, options.bitRate); !written) {
    return discardTake(*take, written.error());
  }
  return take;
}

kit::Result<void> SceneRecordingSource::writeVideo(const std::filesystem::path& file, const kit::Image& first,
                                                   double seconds, int bitRate) const {
  // KIT_TRY returns the encoder's creation error from writeVideo, which keep then passes to
  // discardTake.
  const auto encoder = KIT_TRY(
      kit::media::VideoEncoder::create(file, {first.pixelWidth(), first.pixelHeight(), framesPerSecond, bitRate}));
  KIT_TRY(encoder->append(first));
  // Rounds seconds × 25 and never goes below 1. For example, 0.03 s gives lround(0.75) = 1 frame
  // (just the first), and 2.02 s gives lround(50.5) = 51. Zero or negative lengths also give 1.
  const long frames = std::max(1L, std::lround(seconds * framesPerSecond));
  // Frame 0 has already been appended, so the loop starts at 1 and asks the scene for frame/25
  // seconds; frame 25, for instance, is taken at 1.0 s.
  for (long frame = 1; frame < frames; ++frame) {
    const auto picture = scene_(static_cast<double>(frame) / framesPerSecond);
    if (!picture) return kit::failure(noPicture());
    KIT_TRY(encoder->append(*picture));
  }
  return encoder->finish();
}

}  // namespace services
