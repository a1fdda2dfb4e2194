/*
 * Runs one take: a square preview under the top bar, a progress bar and time label, a cancel
 * button and a round record button. The first tap on the record button starts the clock and a
 * repeating timer; each tick redraws the preview and progress, enables the button once the minimum
 * is reached and ends the take at the maximum. A second tap, cancel and the maximum all go through
 * finish, which calls the finished callback at most once. The timer is stopped on finish, when the
 * view is about to disappear and on destruction, so ticks stop with the screen.
 */
#include "services/videorecorder/RecordingViewController.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/media/PlaybackTime.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace services {
namespace {

constexpr double kBarHeight = 64;
constexpr double kProgressHeight = 4;
constexpr double kRecordButtonSide = 80;
constexpr kit::Color kRecordRed = kit::Color::rgb(235, 64, 52);

std::shared_ptr<kit::Label> whiteLabel(kit::Rect frame, double fontSize) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(kit::Color::whiteColor());
  label->setTextAlignment(kit::TextAlignment::center);
  return label;
}

}  // namespace

RecordingViewController::RecordingViewController(VideoRecorderOptions options, Preview preview, Finished finished)
    : options_(std::move(options)), preview_(std::move(preview)), finished_(std::move(finished)) {}

RecordingViewController::~RecordingViewController() { stopTimer(); }

void RecordingViewController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(kit::Color::blackColor());
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  previewView_ = std::make_shared<kit::ImageView>(kit::Rect{0, kBarHeight, width, width});
  previewView_->setContentMode(kit::ContentMode::scaleAspectFit);
  previewView_->setImage(preview_(0));
  root->addSubview(previewView_);

  auto progressTrack = std::make_shared<kit::View>(kit::Rect{0, kBarHeight + width, width, kProgressHeight});
  progressTrack->setBackgroundColor(kit::Color::darkGrayColor());
  progressFill_ = std::make_shared<kit::View>(kit::Rect{0, 0, 0, kProgressHeight});
  progressFill_->setBackgroundColor(kRecordRed);
  progressTrack->addSubview(progressFill_);
  root->addSubview(progressTrack);

  timeLabel_ = whiteLabel({60, 20, width - 120, 44}, 15);
  showElapsed(0);
  root->addSubview(timeLabel_);

  if (!options_.musicTrack.empty()) {
    auto music = whiteLabel({0, kBarHeight + width + 12, width, 20}, 13);
    // Only the file's stem is shown: a track at /music/song.mp3 shows as "♪ song".
    music->setText("♪ " + options_.musicTrack.stem().string());
    root->addSubview(music);
  }

  auto cancel = std::make_shared<kit::Button>(kit::Rect{0, 20, 60, 44});
  cancel->setTitle("取消");
  cancel->setFont(kit::Font::system(15));
  cancel->addTarget(kit::bindWeak(this, &RecordingViewController::tapCancel), kit::ControlEvent::touchUpInside);
  root->addSubview(cancel);

  recordButton_ = std::make_shared<kit::Button>(kit::Rect{
      (width - kRecordButtonSide) / 2, height - kRecordButtonSide - 40, kRecordButtonSide, kRecordButtonSide});
  recordButton_->setBackgroundColor(kRecordRed);
  recordButton_->setCornerRadius(kRecordButtonSide / 2);
  recordButton_->setTitle("录制");
  // The faded title shows while the button is disabled before the minimum duration.
  recordButton_->setTitleColor(kit::Color::white(1, 0.4), kit::ControlState::disabled);
  recordButton_->addTarget(kit::bindWeak(this, &RecordingViewController::tapRecord), kit::ControlEvent::touchUpInside);
  root->addSubview(recordButton_);
}

void RecordingViewController::viewWillDisappear(bool /*animated*/) { stopTimer(); }

void RecordingViewController::tapRecord() {
  if (isRecording()) {
    finish(true);
    return;
  }
  startTime_ = kit::RunLoop::main().now();
  recordButton_->setTitle("完成");
  // With a minimum of 3 s the button stays disabled until a tick sees 3 s elapsed.
  recordButton_->setEnabled(options_.minimumDuration <= 0);
  timer_ = kit::Timer::scheduled(tickInterval, true, kit::bindWeak(this, &RecordingViewController::tick));
}

void RecordingViewController::tapCancel() { finish(false); }

void RecordingViewController::tick() {
  const double seconds = elapsed();
  showElapsed(seconds);
  // The preview time stops at the maximum even if a tick comes late.
  previewView_->setImage(preview_(std::min(seconds, options_.maximumDuration)));
  if (seconds >= options_.minimumDuration) recordButton_->setEnabled(true);
  if (seconds >= options_.maximumDuration) finish(true);
}

void RecordingViewController::finish(bool recorded) {
  // Clamped: with a maximum of 10 s and a tick at 10.2 s, 10 is kept. Before recording starts,
  // elapsed is 0, so a cancel then keeps 0.
  recordedSeconds_ = std::min(elapsed(), options_.maximumDuration);
  stopTimer();
  if (!finished_) return;
  // Moved out and cleared, since a moved-from std::function is not surely empty; any later finish
  // then returns early.
  auto finished = std::move(finished_);
  finished_ = nullptr;
  finished(*this, recorded);
}

void RecordingViewController::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

double RecordingViewController::elapsed() const { return isRecording() ? kit::RunLoop::main().now() - startTime_ : 0; }

void RecordingViewController::showElapsed(double seconds) {
  const double shown = std::min(seconds, options_.maximumDuration);
  timeLabel_->setText(kit::media::playbackTimeText(shown) + " / " +
                      kit::media::playbackTimeText(options_.maximumDuration));
  if (options_.maximumDuration > 0) {
    // The fill is the track's width in proportion: 5 of 10 s on a track 320 wide is 160. The check
    // keeps a zero maximum from dividing by zero.
    const double width = progressFill_->superview()->bounds().width() * shown / options_.maximumDuration;
    progressFill_->setFrame({0, 0, width, kProgressHeight});
  }
}

}  // namespace services
