#include "kit/ui/View.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/AnimationTransaction.h"
#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/TouchDispatcher.h"
#include "kit/ui/ViewAnimationState.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

Rect boundingBox(const Rect& rect, const AffineTransform& m) {
  Point corners[4] = {m.apply(rect.origin), m.apply({rect.maxX(), rect.minY()}), m.apply({rect.minX(), rect.maxY()}),
                      m.apply({rect.maxX(), rect.maxY()})};
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

View::View() { assertMainThread("View::View"); }

View::View(Rect frame) : center_(frame.center()), bounds_(0, 0, frame.width(), frame.height()) {
  assertMainThread("View::View");
}

View::~View() {
  for (auto& subview : subviews_) subview->superview_ = nullptr;
  for (auto& recognizer : gestureRecognizers_) recognizer->view_ = nullptr;
}

// MARK: geometry

Rect View::frame() const {
  Rect local{-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height()};
  if (transform_.isIdentity()) return local.offsetBy(center_.x, center_.y);
  return boundingBox(local, transform_).offsetBy(center_.x, center_.y);
}

void View::setFrame(Rect frame) { changeGeometry(frame.center(), {bounds_.origin, frame.size}, transform_); }

void View::setBounds(Rect bounds) { changeGeometry(center_, bounds, transform_); }

void View::setCenter(Point center) { changeGeometry(center, bounds_, transform_); }

void View::setTransform(const AffineTransform& transform) { changeGeometry(center_, bounds_, transform); }

void View::changeGeometry(Point center, Rect bounds, const AffineTransform& transform) {
  if (center == center_ && bounds == bounds_ && transform == transform_) return;
  if (center != center_) willAnimate(AnimatedProperty::center);
  if (bounds != bounds_) willAnimate(AnimatedProperty::bounds);
  if (transform != transform_) willAnimate(AnimatedProperty::transform);
  Rect oldFrame = frame();
  bool boundsChanged = bounds != bounds_;
  center_ = center;
  bounds_ = bounds;
  transform_ = transform;
  if (boundsChanged) setNeedsLayout();
  setNeedsDisplay();
  if (frame() != oldFrame) notifyFrameObservers();
}

void View::notifyFrameObservers() {
  // By index: a callback may add or remove observers.
  for (std::size_t i = 0; i < frameObservers_.size(); ++i) {
    auto callback = frameObservers_[i].callback;
    callback(*this);
  }
}

void View::addFrameObserver(const void* owner, std::function<void(View&)> callback) {
  removeFrameObserver(owner);
  frameObservers_.push_back({owner, std::move(callback)});
}

void View::removeFrameObserver(const void* owner) {
  std::erase_if(frameObservers_, [owner](const FrameObserver& o) { return o.owner == owner; });
}

// MARK: appearance

void View::setBackgroundColor(Color color) {
  if (color == backgroundColor_) return;
  willAnimate(AnimatedProperty::backgroundColor);
  backgroundColor_ = color;
  setNeedsDisplay();
}

void View::setAlpha(double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  willAnimate(AnimatedProperty::alpha);
  alpha_ = alpha;
  setNeedsDisplay();
}

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
  clipsToBounds_ = clips;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
  contentMode_ = mode;
  setNeedsDisplay();
}

void View::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  setNeedsDisplay();
}

void View::setBorderWidth(double width) {
  borderWidth_ = width;
  setNeedsDisplay();
}

void View::setBorderColor(Color color) {
  borderColor_ = color;
  setNeedsDisplay();
}

void View::setShadowColor(Color color) {
  shadowColor_ = color;
  setNeedsDisplay();
}

void View::setShadowOpacity(double opacity) {
  shadowOpacity_ = std::clamp(opacity, 0.0, 1.0);
  setNeedsDisplay();
}

void View::setShadowOffset(Size offset) {
  shadowOffset_ = offset;
  setNeedsDisplay();
}

void View::setShadowRadius(double radius) {
  shadowRadius_ = radius;
  setNeedsDisplay();
}

// MARK: animation

void View::willAnimate(AnimatedProperty property) {
  const auto& transaction = AnimationTransaction::current();
  if (!transaction) return;
  animationState().record(property, presentation(RunLoop::main().now()), transaction);
}

ViewAnimationState& View::animationState() {
  if (!animation_) animation_ = std::make_unique<ViewAnimationState>();
  return *animation_;
}

ViewPresentation View::presentation(double time) const {
  ViewPresentation model{center_, bounds_, transform_, alpha_, backgroundColor_};
  return animation_ ? animation_->present(model, time) : model;
}

bool View::isAnimating(double time) const { return animation_ && animation_->isRunning(time); }

bool View::pruneAnimations(double time) {
  if (!animation_) return false;
  if (animation_->prune(time)) return true;
  animation_.reset();
  return false;
}

void View::removeAllAnimations() {
  if (!animation_) return;
  animation_->cancelAll();
  animation_.reset();
  setNeedsDisplay();
}

// MARK: the tree

std::shared_ptr<View> View::superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }

void View::addSubview(std::shared_ptr<View> view) { insertSubview(std::move(view), subviews_.size()); }

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  if (view->superview_ == this) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    std::size_t current = static_cast<std::size_t>(it - subviews_.begin());
    subviews_.erase(it);
    if (index > current) --index;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    setNeedsDisplay();
    return;
  }
  view->removeFromSuperview();
  attachSubview(view, index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
  if (it == subviews_.end()) return addSubview(std::move(view));
  insertSubview(std::move(view), static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
  if (it == subviews_.end()) return addSubview(std::move(view));
  insertSubview(std::move(view), static_cast<std::size_t>(it - subviews_.begin()));
}

void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
  view->willMoveToSuperview(this);
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  if (Window* newWindow = window()) view->moveToWindow(newWindow);
  view->didMoveToSuperview();
  didAddSubview(*view);
  view->setNeedsLayout();
  setNeedsLayout();
  setNeedsDisplay();
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  if (Window* oldWindow = window()) {
    // A view leaving the window takes its first responder status with it.
    if (auto responder = oldWindow->firstResponder(); responder && responder->isDescendantOf(this)) {
      responder->resignFirstResponder();
      if (oldWindow->firstResponder() == responder) oldWindow->resignFirstResponder(*responder);
    }
  }
  auto it =
      std::find_if(parent->subviews_.begin(), parent->subviews_.end(), [&](const auto& s) { return s.get() == this; });
  std::shared_ptr<View> keepAlive = *it;
  bool wasInWindow = window() != nullptr;
  parent->willRemoveSubview(*this);
  willMoveToSuperview(nullptr);
  parent->subviews_.erase(it);
  superview_ = nullptr;
  if (wasInWindow) moveToWindow(nullptr);
  didMoveToSuperview();
  parent->setNeedsLayout();
  parent->setNeedsDisplay();
}

void View::moveToWindow(Window* window) {
  for (auto& recognizer : gestureRecognizers_) {
    if (!window && recognizer->dispatcher_) recognizer->dispatcher_->drop(*recognizer);
  }
  didMoveToWindow();
  for (std::size_t i = 0; i < subviews_.size(); ++i) {
    auto subview = subviews_[i];
    subview->moveToWindow(window);
  }
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  std::rotate(it, it + 1, subviews_.end());
  setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  std::rotate(subviews_.begin(), it, it + 1);
  setNeedsDisplay();
}

bool View::isDescendantOf(const View* ancestor) const {
  for (const View* v = this; v; v = v->superview_) {
    if (v == ancestor) return true;
  }
  return false;
}

Window* View::window() const {
  const View* root = this;
  while (root->superview_) root = root->superview_;
  return dynamic_cast<Window*>(const_cast<View*>(root));
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  if (tag_ == tag) return weak_from_this().lock();
  for (auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

Responder* View::nextResponder() const {
  if (auto controller = viewController_.lock()) return controller.get();
  return superview_;
}

// MARK: hit testing and coordinates

std::shared_ptr<View> View::hitTest(Point point) {
  if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& subview = *it;
    Point local = subview->transformToSuperview().inverted().apply(point);
    if (auto hit = subview->hitTest(local)) return hit;
  }
  return weak_from_this().lock();
}

bool View::pointInside(Point point) const { return bounds_.contains(point); }

AffineTransform View::transformToSuperview() const {
  return AffineTransform::translation(-bounds_.x() - bounds_.width() / 2, -bounds_.y() - bounds_.height() / 2)
      .concat(transform_)
      .concat(AffineTransform::translation(center_.x, center_.y));
}

AffineTransform View::transformToWindow() const {
  AffineTransform m;
  for (const View* v = this; v->superview_; v = v->superview_) m = m.concat(v->transformToSuperview());
  return m;
}

Point View::convertPointToView(Point point, const View* other) const {
  Point inWindow = transformToWindow().apply(point);
  return other ? other->transformToWindow().inverted().apply(inWindow) : inWindow;
}

Point View::convertPointFromView(Point point, const View* other) const {
  Point inWindow = other ? other->transformToWindow().apply(point) : point;
  return transformToWindow().inverted().apply(inWindow);
}

Rect View::convertRectToView(Rect rect, const View* other) const {
  AffineTransform m = transformToWindow();
  if (other) m = m.concat(other->transformToWindow().inverted());
  return boundingBox(rect, m);
}

Rect View::convertRectFromView(Rect rect, const View* other) const {
  AffineTransform m = other ? other->transformToWindow() : AffineTransform{};
  return boundingBox(rect, m.concat(transformToWindow().inverted()));
}

// MARK: layout and drawing

void View::setNeedsLayout() {
  needsLayout_ = true;
  if (Window* w = window()) w->scheduleLayout();
}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
  }
  // By index: layout may add or remove subviews.
  for (std::size_t i = 0; i < subviews_.size(); ++i) {
    auto subview = subviews_[i];
    subview->layoutIfNeeded();
  }
}

Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit() {
  Size size = sizeThatFits(bounds_.size);
  Rect f = frame();
  setFrame({f.origin, size});
}

void View::draw(Canvas&) {}

void View::setNeedsDisplay() {
  if (Window* w = window()) w->setNeedsDisplayInWindow();
}

// MARK: gestures and responders

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer || recognizer->view_ == this) return;
  if (recognizer->view_) recognizer->view_->removeGestureRecognizer(recognizer.get());
  recognizer->view_ = this;
  gestureRecognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                         [&](const auto& r) { return r.get() == recognizer; });
  if (it == gestureRecognizers_.end()) return;
  auto removed = *it;
  gestureRecognizers_.erase(it);
  if (removed->dispatcher_) removed->dispatcher_->drop(*removed);
  removed->view_ = nullptr;
}

bool View::preventsAncestorGesture(const GestureRecognizer&) const { return false; }

bool View::endEditing(bool force) {
  Window* w = window();
  if (!w) return true;
  auto responder = w->firstResponder();
  if (!responder || !responder->isDescendantOf(this)) return true;
  if (responder->resignFirstResponder()) return true;
  if (force) w->resignFirstResponder(*responder);
  return !w->firstResponder();
}

bool View::isFirstResponder() const {
  Window* w = window();
  return w && w->firstResponder().get() == this;
}

bool View::becomeFirstResponder() {
  if (!canBecomeFirstResponder()) return false;
  Window* w = window();
  return w && w->makeFirstResponder(*this);
}

bool View::resignFirstResponder() {
  Window* w = window();
  if (w && w->firstResponder().get() == this) w->resignFirstResponder(*this);
  return true;
}

}  // namespace kit
