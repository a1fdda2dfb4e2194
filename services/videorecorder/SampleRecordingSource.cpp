/*
 * Makes takes by copying a fixed sample clip and still image into fresh paths in the given folder,
 * whatever length and options are asked for. The preview is the sample's still, read from disk on
 * first use. isReady only confirms that both sample files exist as regular files. keep uses
 * freshTakePaths to choose the destination, and any copy error is passed to discardTake with the
 * filesystem message.
 */
#include "services/videorecorder/SampleRecordingSource.h"

#include <system_error>
#include <utility>

#include "kit/gfx/Image.h"

namespace services {

SampleRecordingSource::SampleRecordingSource(RecorderSample sample) : sample_(std::move(sample)) {}

bool SampleRecordingSource::isReady() const {
  // The error_code overload does not throw, so a missing or unreadable path simply makes the
  // source not ready.
  std::error_code error;
  return std::filesystem::is_regular_file(sample_.clip, error) &&
         std::filesystem::is_regular_file(sample_.still, error);
}

std::shared_ptr<kit::Image> SampleRecordingSource::preview(double /*seconds*/) {
  // Only a non-null image stays cached, so a failed read is tried again on the next call.
  if (!still_) still_ = kit::Image::fromFile(sample_.still.string());
  return still_;
}

kit::Result<RecordedVideo> SampleRecordingSource::keep(double /*seconds*/, const std::filesystem::path& folder,
                                                       const VideoRecorderOptions& /*options*/) const {
  // The take files keep the sample's own extensions, so each copy has the same format as its
  // source.
  auto take = freshTakePaths(folder, sample_.clip.extension().string(), sample_.still.extension().string());
  if (!take) return take;
  std::error_code error;
  std::filesystem::copy_file(sample_.clip, take->videoPath, error);
  // The still is copied only when the clip copy succeeded, so the first error stops the sequence
  // and is the one reported.
  if (!error) std::filesystem::copy_file(sample_.still, take->stillImagePath, error);
  if (!error) return take;
  return discardTake(*take, kit::Error::described(kVideoRecorderErrorDomain, error.message()));
}

}  // namespace services
