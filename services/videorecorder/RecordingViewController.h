#pragma once

#include <functional>
#include <memory>

#include "kit/ui/ViewController.h"
#include "services/VideoRecorder.h"

namespace kit {
class Button;
class Image;
class ImageView;
class Label;
class Timer;
class View;
}  // namespace kit

namespace services {

// The in-process recording screen: what the camera sees, the elapsed time against the maximum, the
// music track's name, a record button and "取消". The record button starts; it offers "完成" once
// the minimum has passed, and the maximum finishes by itself.
class RecordingViewController final : public kit::ViewController {
 public:
  static constexpr double tickInterval = 0.1;  // seconds between updates of the time shown

  // Runs once, with true for a recording and false for cancel; the screen stays until dismissed.
  using Finished = std::function<void(RecordingViewController& screen, bool recorded)>;

  // The picture the camera shows at a time in seconds from the start of the take.
  using Preview = std::function<std::shared_ptr<kit::Image>(double seconds)>;

  RecordingViewController(VideoRecorderOptions options, Preview preview, Finished finished);
  ~RecordingViewController() override;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  bool isRecording() const { return startTime_ >= 0; }
  // The length of the take once it has finished, up to the maximum.
  double recordedSeconds() const { return recordedSeconds_; }

 private:
  void tapRecord();
  void tapCancel();
  void tick();
  void finish(bool recorded);
  void stopTimer();
  double elapsed() const;
  void showElapsed(double seconds);

  VideoRecorderOptions options_;
  Preview preview_;
  Finished finished_;
  double startTime_ = -1;  // run-loop time the recording began; -1 before
  double recordedSeconds_ = 0;
  std::shared_ptr<kit::Timer> timer_;
  std::shared_ptr<kit::ImageView> previewView_;
  std::shared_ptr<kit::Label> timeLabel_;
  std::shared_ptr<kit::View> progressFill_;
  std::shared_ptr<kit::Button> recordButton_;
};

}  // namespace services
