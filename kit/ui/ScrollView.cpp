/*
 * Moves content under a fixed frame by moving the bounds origin, so every change of offset goes
 * through setBounds, which reports to the delegate and offset observers. A pan recognizer drives
 * dragging: began records the start offset, changed follows the finger, and ended hands the
 * release velocity to endDragging. endDragging chooses among a page settle, a bounce back into
 * range, a free deceleration, or the delegate's chosen target. Those motions run on a repeating
 * timer that calls stepMotion each frame interval until stopMotion, which reports the end to the
 * delegate and pulls the offset back into range. Zooming scales the delegate's view by a transform
 * and sets the content size to match.
 */
#include "kit/ui/ScrollView.h"
#include "kit/ui/FrameInterval.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/Animation.h"
#include "kit/ui/PanGestureRecognizer.h"

namespace kit {
namespace {

constexpr double flickSpeed = 50;         // slower releases stop where they are
constexpr double pageFlickSpeed = 300;    // faster releases turn the page
constexpr double restingSpeed = 5;        // deceleration ends below it
constexpr double rubberBandFactor = 0.5;  // share of a drag past the edge that moves the content
constexpr double indicatorThickness = 2.5;
constexpr double indicatorInset = 3;
constexpr double minimumIndicatorLength = 36;

// Deceleration as exp(-k t), from the platform's rate per millisecond.
const double decelerationPerSecond = -std::log(ScrollView::decelerationRate) * 1000;

// Taking the larger of low and high keeps std::clamp's bounds in order, so content shorter than
// the view pins the offset to low.
double clampAxis(double value, double low, double high) { return std::clamp(value, low, std::max(low, high)); }

// A drag 40 points past the top edge at 0 moves the content only 20, to -20.
double rubberBandAxis(double value, double low, double high) {
  high = std::max(low, high);
  if (value < low) return low + (value - low) * rubberBandFactor;
  if (value > high) return high + (value - high) * rubberBandFactor;
  return value;
}

// The content's pan follows only the drags that move the content.
class ContentPan : public PanGestureRecognizer {
 protected:
  // Drags along an axis the view does not scroll are not followed, so the pan leaves them for
  // other recognizers.
  bool followsDragsAlong(DragAxis axis) const override {
    const auto* scrollView = dynamic_cast<const ScrollView*>(view());
    return scrollView && scrollView->scrollsAlong(axis);
  }
};

}  // namespace

void ScrollViewDelegate::scrollViewDidScroll(ScrollView&) {}
void ScrollViewDelegate::scrollViewWillBeginDragging(ScrollView&) {}
void ScrollViewDelegate::scrollViewWillEndDragging(ScrollView&, Point, Point&) {}
void ScrollViewDelegate::scrollViewDidEndDragging(ScrollView&, bool) {}
void ScrollViewDelegate::scrollViewWillBeginDecelerating(ScrollView&) {}
void ScrollViewDelegate::scrollViewDidEndDecelerating(ScrollView&) {}
void ScrollViewDelegate::scrollViewDidEndScrollingAnimation(ScrollView&) {}
std::shared_ptr<View> ScrollViewDelegate::viewForZoomingInScrollView(ScrollView&) { return nullptr; }
void ScrollViewDelegate::scrollViewDidZoom(ScrollView&) {}
// Scrolling to the top is allowed unless a delegate refuses it.
bool ScrollViewDelegate::scrollViewShouldScrollToTop(ScrollView&) { return true; }
void ScrollViewDelegate::scrollViewDidScrollToTop(ScrollView&) {}

ScrollView::ScrollView() : ScrollView(Rect{}) {}

ScrollView::ScrollView(Rect frame) : View(frame), pan_(std::make_shared<ContentPan>()) {
  // Content outside the bounds, which is at the offset, is not drawn.
  setClipsToBounds(true);
  // Touches on subviews stay theirs until the content really moves.
  pan_->addTarget([this](GestureRecognizer&) { handlePan(); }, this);
  addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() {
  // The target is keyed by this view. Removing it stops the recognizer from calling back into a
  // destroyed view.
  pan_->removeTarget(this);
  if (motionTimer_) motionTimer_->invalidate();
}

// MARK: content

void ScrollView::setContentSize(Size size) {
  // Setting the same size again notifies no observers.
  if (size == contentSize_) return;
  contentSize_ = size;
  notify(sizeObservers_);
  keepOffsetInRange();
  setNeedsDisplay();
}

void ScrollView::keepOffsetInRange() {
  // A finger on the content, or a motion under way, brings it back in range itself.
  if (tracking_ || dragging_ || motionTimer_) return;
  const Point inside = clampedOffset(contentOffset());
  if (inside != contentOffset()) setBounds({inside, bounds().size});
}

void ScrollView::setContentInset(EdgeInsets inset) {
  contentInset_ = inset;
  setNeedsLayout();
}

// Negative insets let the content be pulled down or right by the inset.
Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// With content 1000 high, a view 400 high and a bottom inset of 20, the largest y is 620. Shorter
// content makes the largest offset equal the smallest.
Point ScrollView::maximumContentOffset() const {
  Point low = minimumContentOffset();
  return {std::max(low.x, contentSize_.width + contentInset_.right - bounds().width()),
          std::max(low.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clampedOffset(Point offset) const {
  Point low = minimumContentOffset(), high = maximumContentOffset();
  return {clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y)};
}

Point ScrollView::rubberBanded(Point offset) const {
  Point low = minimumContentOffset(), high = maximumContentOffset();
  return {rubberBandAxis(offset.x, low.x, high.x), rubberBandAxis(offset.y, low.y, high.y)};
}

// A view may be made to bounce along an axis whose content fits.
bool ScrollView::scrollsAlong(DragAxis axis) const {
  return axis == DragAxis::horizontal ? alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x
                                      : alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

void ScrollView::setBounds(Rect bounds) {
  Point old = contentOffset();
  View::setBounds(bounds);
  // Changes of size alone are not reported as scrolling.
  if (contentOffset() == old) return;
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
  notify(offsetObservers_);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  // Any running motion is stopped first, which also reports the end of its deceleration or
  // animation.
  stopMotion();
  if (!animated) {
    setBounds({offset, bounds().size});
    return;
  }
  animatingOffset_ = true;
  // An animated offset runs as a settle from the current offset, and the flag lets stopMotion
  // report scrollViewDidEndScrollingAnimation.
  startMotion(Motion{contentOffset(), {}, offset, 0, true});
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
  Point offset = contentOffset();
  const Rect& b = bounds();
  // The far edges are fitted first and then the near ones, so a rect larger than the view shows
  // its top-left. At offset 0 with height 400, a rect from 500 to 560 gives an offset of 160.
  if (rect.maxX() > offset.x + b.width()) offset.x = rect.maxX() - b.width();
  if (rect.minX() < offset.x) offset.x = rect.minX();
  if (rect.maxY() > offset.y + b.height()) offset.y = rect.maxY() - b.height();
  if (rect.minY() < offset.y) offset.y = rect.minY();
  setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  // Disabling the recognizer stops drags, but offsets can still be set in code.
  pan_->setEnabled(enabled);
}

void ScrollView::showTop() {
  stopMotion();
  setBounds({{contentOffset().x, minimumContentOffset().y}, bounds().size});
}

void ScrollView::scrollToTop() {
  auto d = delegate();
  if (!scrollsToTop_ || (d && !d->scrollViewShouldScrollToTop(*this))) return;
  setContentOffset({contentOffset().x, minimumContentOffset().y}, true);
  // This is called as soon as the animation starts, not when it ends.
  if (d) d->scrollViewDidScrollToTop(*this);
}

// MARK: observers

void ScrollView::addContentOffsetObserver(const void* owner, std::function<void(ScrollView&)> callback) {
  // Registering again for the same owner replaces that owner's earlier callback.
  std::erase_if(offsetObservers_, [owner](const Observer& o) { return o.owner == owner; });
  offsetObservers_.push_back({owner, std::move(callback)});
}

void ScrollView::addContentSizeObserver(const void* owner, std::function<void(ScrollView&)> callback) {
  std::erase_if(sizeObservers_, [owner](const Observer& o) { return o.owner == owner; });
  sizeObservers_.push_back({owner, std::move(callback)});
}

void ScrollView::removeScrollObserver(const void* owner) {
  std::erase_if(offsetObservers_, [owner](const Observer& o) { return o.owner == owner; });
  std::erase_if(sizeObservers_, [owner](const Observer& o) { return o.owner == owner; });
}

void ScrollView::notify(std::vector<Observer>& observers) {
  // By index, on copies: a callback may add or remove observers.
  for (std::size_t i = 0; i < observers.size(); ++i) {
    auto callback = observers[i].callback;
    callback(*this);
  }
}

// MARK: dragging

void ScrollView::touchesBegan(const Touches&) {
  // Tracking is set on touch-down, before the pan recognizes, so keepOffsetInRange leaves a
  // touched view alone.
  tracking_ = true;
  // A finger on moving content stops it.
  if (motionTimer_) stopMotion();
}

void ScrollView::touchesEnded(const Touches&) { tracking_ = false; }

void ScrollView::handlePan() {
  switch (pan_->state()) {
    case GestureRecognizerState::began: beginDragging(); break;
    case GestureRecognizerState::changed: {
      Point t = pan_->translationInView(nullptr);
      // The content moves against the finger: dragging up 30 points gives t.y = -30 and raises
      // offset.y by 30. Axes that do not scroll stay at the start offset.
      Point offset{dragStartOffset_.x - (scrollsAlong(DragAxis::horizontal) ? t.x : 0),
                   dragStartOffset_.y - (scrollsAlong(DragAxis::vertical) ? t.y : 0)};
      setBounds({bounces_ ? rubberBanded(offset) : clampedOffset(offset), bounds().size});
      break;
    }
    case GestureRecognizerState::ended: {
      Point v = pan_->velocityInView(nullptr);
      // Finger velocity is negated to give the velocity of the offset.
      endDragging({-v.x, -v.y});
      break;
    }
    // A cancelled pan releases with no speed, so the content only settles back into range if it
    // was pulled past an edge.
    case GestureRecognizerState::cancelled: endDragging({}); break;
    default: break;
  }
}

void ScrollView::beginDragging() {
  // A new drag stops any motion, so a running deceleration is reported as ended before
  // scrollViewWillBeginDragging is sent.
  stopMotion();
  dragging_ = true;
  dragStartOffset_ = contentOffset();
  // Count from here, so the content does not jump by the distance that started the pan.
  pan_->setTranslation({}, nullptr);
  if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
}

void ScrollView::endDragging(Point velocity) {
  dragging_ = false;
  tracking_ = false;
  // Speed along an axis that does not scroll is dropped, so it can neither decelerate nor turn a
  // page there.
  if (!scrollsAlong(DragAxis::horizontal)) velocity.x = 0;
  if (!scrollsAlong(DragAxis::vertical)) velocity.y = 0;
  Point offset = contentOffset();
  Motion motion{offset, velocity, {}, 0, false};
  bool decelerate;
  if (pagingEnabled_) {
    motion.target = pageTarget(velocity);
    motion.settling = true;
    // Paging moves only when the page target differs from where the finger lifted.
    decelerate = motion.target != offset;
  } else if (clampedOffset(offset) != offset) {
    motion.target = clampedOffset(offset);
    motion.settling = true;
    // The drag ended past an edge, so the content always springs back, whatever the speed.
    decelerate = true;
  } else {
    // In range, releases up to 50 points a second stop where they are.
    decelerate = std::hypot(velocity.x, velocity.y) > flickSpeed;
  }
  if (auto d = delegate()) {
    // The delegate is offered the place the chosen motion would end: the settle target, the
    // deceleration's end, or the current offset.
    Point resting = motion.settling ? motion.target : (decelerate ? restingOffset(velocity) : offset);
    Point target = resting;
    d->scrollViewWillEndDragging(*this, velocity, target);
    if (target != resting) {
      // The delegate chose another resting place: glide there.
      motion.settling = true;
      motion.target = target;
      decelerate = target != offset;
    }
  }
  if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) return;
  decelerating_ = true;
  if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
  startMotion(motion);
}

// Each axis rounds to the nearest page unless the release is faster than 300. With pages 320 wide
// and offset 400 (index 1.25), a speed of 500 goes to 640, -500 goes to 320, and a slow release
// rounds to 320.
Point ScrollView::pageTarget(Point velocity) const {
  Size page = bounds().size;
  Point offset = contentOffset();
  auto axis = [](double position, double pageLength, double speed) {
    if (pageLength <= 0) return position;
    double index = position / pageLength;
    if (speed > pageFlickSpeed) return (std::floor(index) + 1) * pageLength;
    if (speed < -pageFlickSpeed) return std::floor(index) * pageLength;
    return std::round(index) * pageLength;
  };
  return clampedOffset({axis(offset.x, page.width, velocity.x), axis(offset.y, page.height, velocity.y)});
}

Point ScrollView::restingOffset(Point velocity) const {
  // The integral of the decaying speed, as stepMotion runs it.
  Point offset = contentOffset();
  // The decaying speed v·exp(-kt) integrates to v/k. With k about 2.002, a release at 1000 points
  // a second travels about 499.5 points before the result is clamped to the range.
  return clampedOffset({offset.x + velocity.x / decelerationPerSecond, offset.y + velocity.y / decelerationPerSecond});
}

// MARK: motion

void ScrollView::startMotion(Motion motion) {
  // The clock restarts with each motion. An existing timer is kept, so a settle that replaces a
  // deceleration continues on the next frame.
  motion.startTime = RunLoop::main().now();
  motion_ = motion;
  if (motionTimer_) return;
  std::weak_ptr<View> weak = weak_from_this();
  // The timer holds the view only weakly, so it does not keep the view alive.
  motionTimer_ = Timer::scheduled(frameInterval, true, [weak](Timer&) {
    if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->stepMotion();
  });
}

void ScrollView::stepMotion() {
  double t = RunLoop::main().now() - motion_.startTime;
  if (motion_.settling) {
    double p = std::min(1.0, t / settleDuration);
    // Cubic ease-out: halfway through the time (p = 0.5) the offset has covered 0.875 of the
    // distance.
    double eased = 1 - std::pow(1 - p, 3);
    Point offset{motion_.start.x + (motion_.target.x - motion_.start.x) * eased,
                 motion_.start.y + (motion_.target.y - motion_.start.y) * eased};
    setBounds({offset, bounds().size});
    if (p >= 1) stopMotion();
    return;
  }
  double k = decelerationPerSecond;
  // This is the same integral restingOffset uses, taken up to time t, so an unclamped deceleration
  // ends where endDragging predicted.
  double travelled = (1 - std::exp(-k * t)) / k;
  Point offset{motion_.start.x + motion_.velocity.x * travelled, motion_.start.y + motion_.velocity.y * travelled};
  double speed = std::hypot(motion_.velocity.x, motion_.velocity.y) * std::exp(-k * t);
  Point inside = clampedOffset(offset);
  // The decelerating offset crossed an edge on this frame.
  if (inside != offset) {
    if (bounces_) {
      // Past the edge: run out a little further, then settle back.
      setBounds({rubberBanded(offset), bounds().size});
      // The motion turns into a settle from the stretched offset back to the edge, on the same
      // timer.
      startMotion(Motion{contentOffset(), {}, inside, 0, true});
    } else {
      setBounds({inside, bounds().size});
      stopMotion();
    }
    return;
  }
  setBounds({offset, bounds().size});
  // Below 5 points a second the remaining travel is too small to matter, so the motion stops
  // there.
  if (speed < restingSpeed) stopMotion();
}

void ScrollView::stopMotion() {
  if (motionTimer_) motionTimer_->invalidate();
  motionTimer_.reset();
  // The flags are cleared before the delegate is called, so a delegate that asks during the
  // callback sees a view at rest.
  bool wasDecelerating = decelerating_;
  bool wasAnimating = animatingOffset_;
  decelerating_ = false;
  animatingOffset_ = false;
  if (wasDecelerating) {
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
  }
  if (wasAnimating) {
    if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
  }
  // The content may have shrunk under the motion.
  keepOffsetInRange();
  setNeedsDisplay();
}

// MARK: zoom

void ScrollView::setZoomScale(double scale, bool animated) { setZoomScale(scale, bounds().center(), animated); }

void ScrollView::setZoomScale(double scale, Point anchor, bool animated) {
  // Taking the larger bound keeps std::clamp valid when the maximum scale is below the minimum.
  scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
  if (animated) {
    // The animation is handed the zoom as a block; without animation the zoom is applied at once.
    animate(settleDuration, [&] { applyZoom(scale, anchor); });
  } else {
    applyZoom(scale, anchor);
  }
}

void ScrollView::applyZoom(double scale, Point anchor) {
  auto d = delegate();
  auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
  if (!view) return;
  const Rect before = view->frame();
  // Where the anchor falls in the content, as a share of its size on each axis.
  auto share = [](double position, double origin, double length) {
    return length > 0 ? (position - origin) / length : 0.0;
  };
  // An anchor at x 100 over a frame starting at 0 and 200 wide has a share of 0.5. A zero-length
  // side uses 0.
  const Point anchorShare{share(anchor.x, before.x(), before.width()), share(anchor.y, before.y(), before.height())};
  const Point anchorOnScreen{anchor.x - contentOffset().x, anchor.y - contentOffset().y};

  zoomScale_ = scale;
  const Size size = view->bounds().size;
  const Size zoomed{size.width * scale, size.height * scale};
  const Size area = bounds().size;
  // Zoomed content smaller than the view is centred: a width of 200 in a view 320 wide starts at
  // 60. Larger content starts at 0.
  const Point origin{std::max(0.0, (area.width - zoomed.width) / 2), std::max(0.0, (area.height - zoomed.height) / 2)};
  view->setTransform(AffineTransform::scale(scale, scale));
  view->setCenter({origin.x + zoomed.width / 2, origin.y + zoomed.height / 2});
  // The content size is set before the offset, so clampedOffset below uses the new range.
  setContentSize(zoomed);
  const Point anchorAfter{origin.x + anchorShare.x * zoomed.width, origin.y + anchorShare.y * zoomed.height};
  // The offset is chosen so the anchor's content point keeps its place on screen, then clamped.
  // With share 0.5 and a zoomed width of 400, the point lands at 200 and the offset is 200 minus
  // its screen x.
  setBounds({clampedOffset({anchorAfter.x - anchorOnScreen.x, anchorAfter.y - anchorOnScreen.y}), area});
  d->scrollViewDidZoom(*this);
}

// MARK: drawing

void ScrollView::draw(Canvas& canvas) {
  // Indicators show only while the content is dragged or decelerating.
  if (!dragging_ && !decelerating_) return;
  const Rect& b = bounds();
  Color color = Color::blackColor().withAlpha(0.35);
  if (showsVerticalIndicator_ && contentSize_.height > b.height()) {
    // The bar's length is the view's share of the content: a view 400 high over content 1600 high
    // gives 100, but content 8000 high would give 20, so the minimum of 36 is used.
    double length = std::max(minimumIndicatorLength, b.height() * b.height() / contentSize_.height);
    double range = contentSize_.height - b.height();
    double progress = std::clamp((b.y() + contentInset_.top) / range, 0.0, 1.0);
    Rect bar{b.maxX() - indicatorInset - indicatorThickness, b.y() + progress * (b.height() - length),
             indicatorThickness, length};
    canvas.fillRoundedRect(bar, indicatorThickness / 2, color);
  }
  if (showsHorizontalIndicator_ && contentSize_.width > b.width()) {
    double length = std::max(minimumIndicatorLength, b.width() * b.width() / contentSize_.width);
    double range = contentSize_.width - b.width();
    double progress = std::clamp((b.x() + contentInset_.left) / range, 0.0, 1.0);
    Rect bar{b.x() + progress * (b.width() - length), b.maxY() - indicatorInset - indicatorThickness, length,
             indicatorThickness};
    canvas.fillRoundedRect(bar, indicatorThickness / 2, color);
  }
}

}  // namespace kit
