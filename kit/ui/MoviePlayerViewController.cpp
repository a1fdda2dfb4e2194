/*
 * Full-screen player screen. It combines a VideoPlayback, created lazily on the first prepare or
 * play, with a view tree: the video, a top bar with the done button, and a bottom bar with
 * play/pause, a progress track and a time label. The playback's ready, frame and ended callbacks
 * reach the controller through weak references. The controller then refreshes the picture,
 * progress and button title from the playback's own state. Ending, failing and the done button all
 * post MoviePlayerPlaybackDidFinishNotification with their reason. Appearing starts playback
 * unless it has ended, and disappearing pauses it.
 */
#include "kit/ui/MoviePlayerViewController.h"

#include <utility>

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/media/PlaybackTime.h"
#include "kit/media/VideoPlayback.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/VideoView.h"

namespace kit {
namespace {

constexpr double kBarHeight = 44;
constexpr double kStatusBarHeight = 20;
constexpr double kTimeWidth = 110;
constexpr double kTrackHeight = 2;
constexpr Color kBarColor = Color::rgb(0, 0, 0, 0.5);

std::shared_ptr<Button> barButton(Rect frame, const std::string& title) {
  auto button = std::make_shared<Button>(frame);
  button->setTitle(title);
  button->setTitleColor(Color::whiteColor());
  button->setFont(Font::system(15));
  return button;
}

}  // namespace

MoviePlayerViewController::MoviePlayerViewController(std::string contentUrl) : contentUrl_(std::move(contentUrl)) {}

MoviePlayerViewController::~MoviePlayerViewController() = default;

void MoviePlayerViewController::prepareToPlay() {
  // makePlaybackIfNeeded calls shared_from_this, so the controller must already be held by a
  // shared_ptr before this or play is called.
  makePlaybackIfNeeded();
  playback_->prepare();
}

void MoviePlayerViewController::play() {
  makePlaybackIfNeeded();
  playback_->play();
  showPlayingState();
}

void MoviePlayerViewController::pause() {
  // Pausing before any playback exists does nothing to playback but still refreshes the button.
  if (playback_) playback_->pause();
  showPlayingState();
}

bool MoviePlayerViewController::isPlaying() const { return playback_ && playback_->isPlaying(); }

// Before a playback exists, the time and the length both read 0, which showProgress draws as an
// empty bar.
double MoviePlayerViewController::currentPlaybackTime() const { return playback_ ? playback_->currentTime() : 0; }

double MoviePlayerViewController::duration() const { return playback_ ? playback_->duration() : 0; }

void MoviePlayerViewController::makePlaybackIfNeeded() {
  if (playback_) return;
  std::weak_ptr<MoviePlayerViewController> weakSelf =
      std::static_pointer_cast<MoviePlayerViewController>(shared_from_this());
  // call turns a member-function pointer into a callback that locks the weak pointer on every
  // call. The callback silently drops the call once the controller is gone, so the playback holds
  // no owning reference to the controller.
  auto call = [weakSelf](auto method) {
    return [weakSelf, method](auto&&... arguments) {
      if (auto self = weakSelf.lock()) (self.get()->*method)(arguments...);
    };
  };
  playback_ = media::VideoPlayback::make(contentUrl_, {.ready = call(&MoviePlayerViewController::playbackReady),
                                                       .showFrame = call(&MoviePlayerViewController::showFrame),
                                                       .ended = call(&MoviePlayerViewController::playbackEnded)});
}

void MoviePlayerViewController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color::blackColor());
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  // The video view is added first, so both bars and the message label lie over it.
  videoView_ = std::make_shared<VideoView>(root->bounds());
  root->addSubview(videoView_);

  auto topBar = std::make_shared<View>(Rect{0, 0, width, kStatusBarHeight + kBarHeight});
  topBar->setBackgroundColor(kBarColor);
  auto done = barButton({0, kStatusBarHeight, 60, kBarHeight}, doneTitle);
  done->addTarget(bindWeak(this, &MoviePlayerViewController::tapDone), ControlEvent::touchUpInside);
  topBar->addSubview(done);
  root->addSubview(topBar);

  auto bottomBar = std::make_shared<View>(Rect{0, height - kBarHeight, width, kBarHeight});
  bottomBar->setBackgroundColor(kBarColor);
  playPauseButton_ = barButton({0, 0, kBarHeight, kBarHeight}, playTitle);
  playPauseButton_->addTarget(bindWeak(this, &MoviePlayerViewController::tapPlayPause), ControlEvent::touchUpInside);
  bottomBar->addSubview(playPauseButton_);
  // The track runs from the right edge of the play button to the left edge of the time label.
  // progressFill_ starts at zero width inside it and is resized by showProgress.
  auto track = std::make_shared<View>(
      Rect{kBarHeight, (kBarHeight - kTrackHeight) / 2, width - kBarHeight - kTimeWidth, kTrackHeight});
  track->setBackgroundColor(Color::darkGrayColor());
  progressFill_ = std::make_shared<View>(Rect{0, 0, 0, kTrackHeight});
  progressFill_->setBackgroundColor(Color::whiteColor());
  track->addSubview(progressFill_);
  bottomBar->addSubview(track);
  timeLabel_ = std::make_shared<Label>(Rect{width - kTimeWidth, 0, kTimeWidth, kBarHeight});
  timeLabel_->setFont(Font::system(13));
  timeLabel_->setTextColor(Color::whiteColor());
  timeLabel_->setTextAlignment(TextAlignment::center);
  bottomBar->addSubview(timeLabel_);
  root->addSubview(bottomBar);

  messageLabel_ = std::make_shared<Label>(Rect{0, height / 2 - 20, width, 40});
  messageLabel_->setTextColor(Color::whiteColor());
  messageLabel_->setTextAlignment(TextAlignment::center);
  messageLabel_->setHidden(true);
  root->addSubview(messageLabel_);
  // Fills the time label and bar before any frame arrives.
  showProgress();
}

void MoviePlayerViewController::viewDidAppear(bool /*animated*/) {
  // Plays when no playback exists yet, or when one is paused partway through. A video that has
  // ended is not restarted when the screen appears again.
  if (!playback_ || (!playback_->hasEnded() && !playback_->isPlaying())) play();
}

void MoviePlayerViewController::viewWillDisappear(bool /*animated*/) { pause(); }

void MoviePlayerViewController::showFrame(const media::VideoFrame& frame) {
  // Callbacks can arrive before the view is loaded, and the subviews used here are only created in
  // viewDidLoad.
  if (!isViewLoaded()) return;
  videoView_->setPicture(frame.image);
  showProgress();
}

void MoviePlayerViewController::showProgress() {
  if (!isViewLoaded()) return;
  const double played = currentPlaybackTime();
  const double length = duration();
  timeLabel_->setText(media::playbackTimeText(played) + " / " + media::playbackTimeText(length));
  const double trackWidth = progressFill_->superview()->bounds().width();
  // Example: a 166-point track (320 − 44 − 110) with 30 s played of 120 s gives a 41.5-point fill.
  // A zero length gives zero width instead of dividing by zero.
  progressFill_->setFrame({0, 0, length > 0 ? trackWidth * played / length : 0, kTrackHeight});
}

void MoviePlayerViewController::showPlayingState() {
  if (!isViewLoaded()) return;
  const std::string title = isPlaying() ? pauseTitle : playTitle;
  if (playPauseButton_->title() != title) playPauseButton_->setTitle(title);
}

void MoviePlayerViewController::playbackReady() {
  showProgress();
  showPlayingState();
}

void MoviePlayerViewController::playbackEnded(const Result<void>& outcome) {
  // A failed outcome goes to playbackFailed, so the notification carries playbackError instead of
  // playbackEnded.
  if (!outcome) return playbackFailed(outcome.error().description);
  showProgress();
  showPlayingState();
  finish(MovieFinishReason::playbackEnded);
}

void MoviePlayerViewController::playbackFailed(const std::string& description) {
  log("movie player: ", description);
  // Logging and the notification happen even if the view never loaded; only the on-screen message
  // needs the view.
  if (isViewLoaded()) {
    messageLabel_->setText(failureText);
    messageLabel_->setHidden(false);
    showPlayingState();
  }
  finish(MovieFinishReason::playbackError);
}

void MoviePlayerViewController::tapPlayPause() {
  if (isPlaying())
    pause();
  else
    play();
}

void MoviePlayerViewController::tapDone() {
  pause();
  finish(MovieFinishReason::userExited);
  // The presenter usually dismisses on the notification; if it did not, leave all the same.
  if (presentingViewController() && isAppearingOrAppeared()) dismissViewController(true);
}

void MoviePlayerViewController::finish(MovieFinishReason reason) {
  // The reason is sent as its int value (0, 1 or 2) under finishReasonKey, with the controller as
  // the notification's object.
  NotificationCenter::defaultCenter().post(MoviePlayerPlaybackDidFinishNotification, shared_from_this(),
                                           Value{{finishReasonKey, static_cast<int>(reason)}});
}

}  // namespace kit
