#include "services/videorecorder/InProcessVideoRecorder.h"

#include <optional>
#include <system_error>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Uuid.h"
#include "services/videorecorder/RecordingViewController.h"

namespace services {
namespace {

constexpr const char* kErrorDomain = "VideoRecorderErrorDomain";

// A new pair of files named alike, so each recording keeps its own.
std::optional<RecordedVideo> copySample(const RecorderSample& sample, const std::filesystem::path& folder) {
  const std::string name = kit::Uuid().uuidString();
  RecordedVideo video{folder / (name + sample.clip.extension().string()),
                      folder / (name + sample.still.extension().string())};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) std::filesystem::copy_file(sample.clip, video.videoPath, error);
  if (!error) std::filesystem::copy_file(sample.still, video.stillImagePath, error);
  if (!error) return video;
  kit::log("video recorder: the recording could not be kept: ", error.message());
  std::filesystem::remove(video.videoPath, error);
  std::filesystem::remove(video.stillImagePath, error);
  return std::nullopt;
}

}  // namespace

InProcessVideoRecorder::InProcessVideoRecorder(RecorderSample sample, std::filesystem::path outputFolder)
    : sample_(std::move(sample)),
      outputFolder_(std::move(outputFolder)),
      files_(kit::DispatchQueue::serial("VideoRecorder.files")) {}

void InProcessVideoRecorder::initialize(std::function<void()> success,
                                        std::function<void(const kit::Error& error)> failure) {
  std::error_code error;
  const bool ready =
      std::filesystem::is_regular_file(sample_.clip, error) && std::filesystem::is_regular_file(sample_.still, error);
  kit::dispatchMain([ready, success = std::move(success), failure = std::move(failure)] {
    if (ready && success) success();
    if (!ready && failure) failure({kErrorDomain, 1, "The recorder's sample is missing.", {}});
  });
}

void InProcessVideoRecorder::record(kit::ViewController& presenter, const VideoRecorderOptions& options,
                                    Completion completion) {
  if (debugLog_)
    kit::log("video recorder: recording up to ", options.maximumDuration, " s at ", options.bitRate, " bit/s");
  std::weak_ptr<InProcessVideoRecorder> weakSelf = weak_from_this();
  auto screen = std::make_shared<RecordingViewController>(
      options, sample_.still,
      [weakSelf, completion = std::move(completion)](RecordingViewController& screen, bool recorded) mutable {
        if (auto self = weakSelf.lock()) self->finishRecording(screen, recorded, std::move(completion));
      });
  presenter.presentViewController(screen, true);
}

void InProcessVideoRecorder::finishRecording(kit::ViewController& screen, bool recorded, Completion completion) {
  if (debugLog_) kit::log("video recorder: ", recorded ? "recorded" : "cancelled");
  screen.dismissViewController(true, [files = files_, sample = sample_, folder = outputFolder_, recorded,
                                      completion = std::move(completion)]() mutable {
    if (!recorded) {
      if (completion) completion(std::nullopt);
      return;
    }
    files->async([sample, folder, completion = std::move(completion)]() mutable {
      auto video = copySample(sample, folder);
      kit::dispatchMain([video = std::move(video), completion = std::move(completion)] {
        if (completion) completion(video);
      });
    });
  });
}

}  // namespace services
