/*
 * Presents the recording screen over a caller's view controller and turns its outcome into a
 * completion on the main run loop. The first two constructors wrap a camera scene or a sample into
 * a RecordingSource; that source both feeds the screen's preview and writes the kept take on the
 * serial files queue. A cancelled take answers std::nullopt, and so does one the source fails to
 * keep, after logging why.
 */
#include "services/videorecorder/InProcessVideoRecorder.h"

#include <optional>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/Log.h"
#include "services/videorecorder/RecordingViewController.h"
#include "services/videorecorder/SceneRecordingSource.h"

namespace services {
InProcessVideoRecorder::InProcessVideoRecorder(CameraFrameSource scene, std::filesystem::path outputFolder)
    : InProcessVideoRecorder(std::make_shared<SceneRecordingSource>(std::move(scene)), std::move(outputFolder)) {}

InProcessVideoRecorder::InProcessVideoRecorder(RecorderSample sample, std::filesystem::path outputFolder)
    : InProcessVideoRecorder(std::make_shared<SampleRecordingSource>(std::move(sample)), std::move(outputFolder)) {}

InProcessVideoRecorder::InProcessVideoRecorder(std::shared_ptr<RecordingSource> source,
                                               std::filesystem::path outputFolder)
    : source_(std::move(source)),
      outputFolder_(std::move(outputFolder)),
      files_(kit::DispatchQueue::serial("VideoRecorder.files")) {}

void InProcessVideoRecorder::initialize(std::function<void(const kit::Result<void>& ready)> completion) {
  // Asked on the calling thread; the answer is always delivered later on the main run loop, even
  // when ready.
  const bool ready = source_->isReady();
  kit::dispatchMain([ready, completion = std::move(completion)] {
    if (!completion) return;
    if (ready) {
      completion({});
    } else {
      completion(kit::failure(kit::Error{kVideoRecorderErrorDomain, 1, "The recorder has nothing to record.", {}}));
    }
  });
}

void InProcessVideoRecorder::record(kit::ViewController& presenter, const VideoRecorderOptions& options,
                                    Completion completion) {
  if (debugLog_)
    kit::log("video recorder: recording up to ", options.maximumDuration, " s at ", options.bitRate, " bit/s");
  // The screen holds the recorder only weakly; if the recorder has gone when the screen finishes,
  // the completion is not called.
  std::weak_ptr<InProcessVideoRecorder> weakSelf = weak_from_this();
  auto screen = std::make_shared<RecordingViewController>(
      options, [source = source_](double seconds) { return source->preview(seconds); },
      [weakSelf, options, completion = std::move(completion)](RecordingViewController& screen, bool recorded) mutable {
        if (auto self = weakSelf.lock()) self->finishRecording(screen, options, recorded, std::move(completion));
      });
  presenter.presentViewController(screen, true);
}

void InProcessVideoRecorder::finishRecording(RecordingViewController& screen, const VideoRecorderOptions& options,
                                             bool recorded, Completion completion) {
  if (debugLog_) kit::log("video recorder: ", recorded ? "recorded" : "cancelled");
  // Read before dismissing, so the dismissal closure carries the number and not the screen.
  const double seconds = screen.recordedSeconds();
  screen.dismissViewController(true, [files = files_, source = source_, folder = outputFolder_, options, seconds,
                                      recorded, completion = std::move(completion)]() mutable {
    if (!recorded) {
      if (completion) completion(std::nullopt);
      return;
    }
    // The closure holds its own copies of the source, folder and queue, so keeping the take does
    // not need the recorder to stay alive.
    files->async([source, folder, options, seconds, completion = std::move(completion)]() mutable {
      auto kept = source->keep(seconds, folder, options);
      std::optional<RecordedVideo> video;
      if (kept) {
        video = std::move(kept).value();
      } else {
        kit::log("video recorder: the recording could not be kept: ", kept.error());
      }
      // A kept video and nullopt alike are handed back on the main run loop.
      kit::dispatchMain([video = std::move(video), completion = std::move(completion)] {
        if (completion) completion(video);
      });
    });
  });
}

}  // namespace services
