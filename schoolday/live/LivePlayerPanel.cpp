/*
 * Builds and lays out the live screen's player area on the owner's root view. `make` creates the
 * panel first and only then calls `build`, which adds a black strip, the zooming scroll view, the
 * spinner, both bars and the status label to the root in that stacking order, then lays them out
 * in portrait. Each layout pass puts every view back under the identity transform before it sets
 * frames; `setFullScreen` then animates the quarter turn. `makePlayerView` swaps the single video
 * view inside `pbgView_`, and `fitPlayerView` resizes it on every layout.
 */
#include "schoolday/live/LivePlayerPanel.h"

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace {

// Height of the black strip at the top; in portrait the scroll view, the title bar and the back
// button start just below it.
constexpr double kStatusBarHeight = 20;
constexpr double kButtonSize = 44;
// A double tap moves between zoom 1 and this zoom, animated over `kDoubleTapDuration` seconds.
constexpr double kDoubleTapZoom = 2;
constexpr double kDoubleTapDuration = 0.3;
constexpr kit::Color kStatusColor = kit::Color::rgb(255, 84, 84);

// The action is moved into the target closure and runs on each touch-up inside the button.
std::shared_ptr<kit::Button> imageButton(kit::Rect frame, const char* image, std::function<void()> action) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setImage(kit::Image::named(image));
  button->addTarget([action = std::move(action)](kit::Control&) { action(); }, kit::ControlEvent::touchUpInside);
  return button;
}

// A bar whose first subview is its cover image.
std::shared_ptr<kit::View> barWithCover(const char* image) {
  auto bar = std::make_shared<kit::View>();
  // The cover must stay the first subview: `layOutBars` resizes `subviews().front()`, so every
  // other subview is added after it.
  bar->addSubview(std::make_shared<kit::ImageView>(kit::Image::named(image)));
  return bar;
}

// A frame set under the identity transform, so that the frame means what it says.
void place(kit::View& view, kit::Rect frame) {
  // Layouts run before `setFullScreen` sets its rotation, so each pass lays the views out
  // unrotated and the turn is applied afterwards.
  view.setTransform(kit::AffineTransform::identity());
  view.setFrame(frame);
}

}  // namespace

// The panel is created with `new`, because the constructor is private, and is owned by a
// `shared_ptr` before `build` runs, since `build` calls `shared_from_this`, which cannot work
// inside the constructor.
std::shared_ptr<LivePlayerPanel> LivePlayerPanel::make(kit::View& root, Actions actions) {
  std::shared_ptr<LivePlayerPanel> panel(
      new LivePlayerPanel(kit::Device::screenWidth(), kit::Device::screenHeight(), std::move(actions)));
  panel->build(root);
  return panel;
}

LivePlayerPanel::LivePlayerPanel(double width, double height, Actions actions)
    : width_(width), height_(height), playerHeight_(playerHeightFor(width)), actions_(std::move(actions)) {}

void LivePlayerPanel::build(kit::View& root) {
  auto strip = std::make_shared<kit::View>(kit::Rect{0, 0, width_, kStatusBarHeight});
  strip->setBackgroundColor(kit::Color::blackColor());
  root.addSubview(strip);

  mScrollView_ = std::make_shared<kit::ScrollView>();
  mScrollView_->setBackgroundColor(kit::Color::blackColor());
  // The panel is held weakly as the delegate; its only delegate method hands back `pbgView_` as
  // the view to zoom.
  mScrollView_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(shared_from_this()));
  mScrollView_->setBounces(false);
  mScrollView_->setShowsHorizontalScrollIndicator(false);
  mScrollView_->setShowsVerticalScrollIndicator(false);
  mScrollView_->setMinimumZoomScale(minimumZoom);
  mScrollView_->setMaximumZoomScale(maximumZoom);
  // `pbgView_` is the zoom target and the parent of the video view, so pinching scales the video
  // along with it.
  pbgView_ = std::make_shared<kit::View>();
  pbgView_->setBackgroundColor(kit::Color::blackColor());
  mScrollView_->addSubview(pbgView_);
  root.addSubview(mScrollView_);

  auto doubleTap = std::make_shared<kit::TapGestureRecognizer>(kit::bindWeak(this, &LivePlayerPanel::DoubleTap));
  doubleTap->setNumberOfTapsRequired(2);
  auto singleTap = std::make_shared<kit::TapGestureRecognizer>(kit::bindWeak(this, &LivePlayerPanel::SingleTap));
  // A single tap waits until the double tap has failed, so a double tap zooms without also
  // toggling the bars.
  singleTap->requireGestureRecognizerToFail(doubleTap);
  mScrollView_->addGestureRecognizer(doubleTap);
  mScrollView_->addGestureRecognizer(singleTap);

  mActivity_ = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicatorStyle::whiteLarge);
  mActivity_->setHidesWhenStopped(true);
  root.addSubview(mActivity_);

  buildTitleBar(root);
  buildBottomBar(root);
  errorlab_ = std::make_shared<kit::Label>();
  errorlab_->setTextColor(kStatusColor);
  errorlab_->setFont(kit::Font::system(15));
  errorlab_->setTextAlignment(kit::TextAlignment::center);
  errorlab_->setNumberOfLines(0);
  errorlab_->setBackgroundColor(kit::Color::clearColor());
  // The status label is added above the scroll view, but it does not take touches.
  errorlab_->setUserInteractionEnabled(false);
  root.addSubview(errorlab_);
  layOutPortrait();
}

void LivePlayerPanel::buildTitleBar(kit::View& root) {
  fullTitleView_ = barWithCover("lv_cover_top");
  titlelab_ = std::make_shared<kit::Label>();
  titlelab_->setTextColor(kit::Color::whiteColor());
  titlelab_->setFont(kit::Font::system(15));
  titlelab_->setTextAlignment(kit::TextAlignment::center);
  titlelab_->setText(defaultTitle);
  fullTitleView_->addSubview(titlelab_);
  refreshbtn_ = imageButton({0, 0, kButtonSize, kButtonSize}, "lv_refresh", [this] { actions_.refresh(); });
  fullTitleView_->addSubview(refreshbtn_);
  root.addSubview(fullTitleView_);
}

void LivePlayerPanel::buildBottomBar(kit::View& root) {
  botView_ = barWithCover("lv_cover_bot");
  // The bottom bar starts hidden even though `showTitle_` starts true; after that, `showToolView`
  // sets both bars together.
  botView_->setHidden(true);
  // `layOutBars` never moves the play button, so it stays at the bottom bar's left edge.
  playbtn_ = imageButton({0, 0, kButtonSize, kButtonSize}, "lv_play_a", [this] { actions_.play(); });
  zoombutton_ = imageButton({0, 0, kButtonSize, kButtonSize}, "lv_zoom_big", [this] { actions_.zoom(); });
  botView_->addSubview(playbtn_);
  botView_->addSubview(zoombutton_);
  root.addSubview(botView_);
}

void LivePlayerPanel::addBackButton(kit::View& root) {
  // The back button is placed under the status strip at the top left, above every view added
  // before it.
  backbtn_ = imageButton({0, kStatusBarHeight, kButtonSize, kButtonSize}, "pmr_back", [this] { actions_.back(); });
  backbtn_->setBackgroundColor(kit::Color::clearColor());
  root.addSubview(backbtn_);
}

void LivePlayerPanel::layOutPortrait() {
  // Example with width 375: p = 225, so the scroll view spans y 20 to 245. The bottom bar at y
  // 201, 44 high, ends at 245 too, and the status label at y 110.5 is centred in the player area.
  const double p = playerHeight_;
  place(*mScrollView_, {0, kStatusBarHeight, width_, p});
  // The zoom goes back to 1 before the content is sized, so the content size and `pbgView_`'s
  // frame are in unzoomed units.
  mScrollView_->setZoomScale(1);
  place(*pbgView_, {0, 0, width_, p});
  mScrollView_->setContentSize({width_, p});
  fitPlayerView();
  mActivity_->setCenter({width_ / 2, kStatusBarHeight + p / 2});
  place(*fullTitleView_, {0, kStatusBarHeight, width_, barHeight});
  place(*botView_, {0, p - 24, width_, barHeight});
  layOutBars(width_);
  place(*errorlab_, {0, (p - barHeight) / 2 + kStatusBarHeight, width_, barHeight});
  if (backbtn_) place(*backbtn_, {0, kStatusBarHeight, kButtonSize, kButtonSize});
}

void LivePlayerPanel::layOutLandscape() {
  const double w = width_;
  const double h = height_;
  // The scroll view gets the screen's height as its width and the screen's width as its height,
  // centred on the screen's centre. For example, width 375 and height 667 give x = -146, y = 146,
  // size 667 by 375, with centre (187.5, 333.5).
  place(*mScrollView_, {(w - h) / 2, (h - w) / 2, h, w});
  mScrollView_->setZoomScale(1);
  place(*pbgView_, {0, 0, h, w});
  mScrollView_->setContentSize({h, w});
  fitPlayerView();
  mActivity_->setCenter({w / 2, h / 2});
  // The bars' side insets are picked from the exact screen width: 320 gives 14 for the title bar,
  // 375 gives 20, and any other width 24; the bottom bar gets 20 up to 375 and 24 above it.
  const double titleLeft = w == 320 ? 14 : w == 375 ? 20 : 24;
  const double bottomRight = w <= 375 ? 20 : 24;
  // Both bars are 44 high and sit at h/2 - 22, so their vertical centre is the screen's centre.
  // Example with 375 by 667: the title bar is at x 20, the bottom bar at x 375 - 20 - 667 = -312.
  place(*fullTitleView_, {titleLeft, h / 2 - 22, h, barHeight});
  place(*botView_, {w - bottomRight - h, h / 2 - 22, h, barHeight});
  layOutBars(h);
  // The status label gets the same centre as the screen, (w/2, h/2).
  place(*errorlab_, {(w - h) / 2, (h - barHeight) / 2, h, barHeight});
  if (backbtn_) place(*backbtn_, {w - kButtonSize, kStatusBarHeight, kButtonSize, kButtonSize});
}

void LivePlayerPanel::fitPlayerView() {
  // There is nothing to fit until `makePlayerView` has made a video view.
  if (!pview_) return;
  pview_->setFrame(pbgView_->bounds());
  // What the player put into its view is the video: it fills the view at every size.
  for (const auto& video : pview_->subviews()) video->setFrame(pview_->bounds());
}

void LivePlayerPanel::layOutBars(double barWidth) {
  // The covers and the title label span the whole bar; the refresh and zoom buttons sit at its
  // right end, for example x 331 on a 375-wide bar.
  for (const auto& bar : {fullTitleView_, botView_}) bar->subviews().front()->setFrame({0, 0, barWidth, barHeight});
  titlelab_->setFrame({0, 0, barWidth, barHeight});
  refreshbtn_->setFrame({barWidth - kButtonSize, 0, kButtonSize, kButtonSize});
  zoombutton_->setFrame({barWidth - kButtonSize, 0, kButtonSize, kButtonSize});
}

void LivePlayerPanel::setFullScreen(bool on) {
  // Layout comes first and resets every transform to identity. Turning on therefore animates from
  // identity to the quarter turn, while turning off finds the views already at identity.
  if (on) {
    layOutLandscape();
  } else {
    layOutPortrait();
  }
  const auto turn = on ? kit::AffineTransform::rotation(std::numbers::pi / 2) : kit::AffineTransform::identity();
  // The spinner and the black strip are not turned: the spinner is already centred on the screen
  // in landscape.
  std::vector<std::shared_ptr<kit::View>> turned{mScrollView_, fullTitleView_, botView_, errorlab_};
  if (backbtn_) turned.push_back(backbtn_);
  kit::animate(fullScreenDuration, [turned, turn] {
    for (const auto& view : turned) view->setTransform(turn);
  });
  isFullScreen_ = on;
  kit::Application::shared().setStatusBarHidden(on);
}

void LivePlayerPanel::setTitle(const std::string& title) { titlelab_->setText(title); }
void LivePlayerPanel::setStatus(const std::string& text) { errorlab_->setText(text); }
// This returns a reference to the label's own text, so it reflects the next `setStatus`.
const std::string& LivePlayerPanel::status() const { return errorlab_->text(); }

void LivePlayerPanel::showPlayBtn() {
  playbtn_->setImage(kit::Image::named("lv_play_a"));
  // `showsPause_` records which image the play button shows.
  showsPause_ = false;
}

void LivePlayerPanel::showPauseBtn() {
  playbtn_->setImage(kit::Image::named("lv_pause_a"));
  showsPause_ = true;
}

void LivePlayerPanel::startSpinner() { mActivity_->startAnimating(); }
void LivePlayerPanel::stopSpinner() { mActivity_->stopAnimating(); }
bool LivePlayerPanel::isSpinning() const { return mActivity_->isAnimating(); }

std::shared_ptr<kit::View> LivePlayerPanel::makePlayerView() {
  // Only one video view exists at a time; the old one leaves `pbgView_` before the new one, sized
  // to `pbgView_`, goes in.
  if (pview_) pview_->removeFromSuperview();
  pview_ = std::make_shared<kit::View>(pbgView_->bounds());
  pbgView_->addSubview(pview_);
  return pview_;
}

void LivePlayerPanel::showToolView(bool shown) {
  // `showTitle_` holds the last shown state, which `SingleTap` inverts.
  showTitle_ = shown;
  fullTitleView_->setHidden(!shown);
  botView_->setHidden(!shown);
}

void LivePlayerPanel::SingleTap() { showToolView(!showTitle_); }

void LivePlayerPanel::DoubleTap() {
  // Only an exact zoom of 1 goes to 2; any other zoom returns to 1. For example, 2 goes to 1, 1
  // goes to 2, and a pinched 0.8 goes to 1.
  const double target = mScrollView_->zoomScale() == 1 ? kDoubleTapZoom : 1;
  kit::animate(kDoubleTapDuration, [this, target] { mScrollView_->setZoomScale(target); });
}

double LivePlayerPanel::zoomScale() const { return mScrollView_->zoomScale(); }
void LivePlayerPanel::setZoomScale(double scale) { mScrollView_->setZoomScale(scale); }

// Pinch zoom scales `pbgView_`, and with it the video view inside.
std::shared_ptr<kit::View> LivePlayerPanel::viewForZoomingInScrollView(kit::ScrollView&) { return pbgView_; }
