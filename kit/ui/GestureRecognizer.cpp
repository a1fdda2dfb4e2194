#include "kit/ui/GestureRecognizer.h"

#include <algorithm>

#include "kit/ui/TouchDispatcher.h"
#include "kit/ui/View.h"

namespace kit {

using State = GestureRecognizerState;

bool GestureRecognizerDelegate::gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
bool GestureRecognizerDelegate::gestureRecognizer(GestureRecognizer&, const Touch&) { return true; }
bool GestureRecognizerDelegate::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
    GestureRecognizer&, GestureRecognizer&) {
  return false;
}
bool GestureRecognizerDelegate::gestureRecognizerShouldRequireFailureOfGestureRecognizer(GestureRecognizer&,
                                                                                         GestureRecognizer&) {
  return false;
}
bool GestureRecognizerDelegate::gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(GestureRecognizer&,
                                                                                           GestureRecognizer&) {
  return false;
}

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::GestureRecognizer(Action action) {
  if (action) addTarget(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(Action action, const void* owner) { targets_.push_back({std::move(action), owner}); }

void GestureRecognizer::removeTarget(const void* owner) {
  std::erase_if(targets_, [owner](const Target& t) { return t.owner == owner; });
}

void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && dispatcher_) dispatcher_->drop(*this);
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
  if (other && other.get() != this) requiredToFail_.push_back(other);
}

Point GestureRecognizer::locationInView(const View* view) const {
  Point location = lastLocation_;
  if (!touches_.empty()) {
    location = {};
    for (const Touch& t : touches_) {
      location.x += t.location.x / static_cast<double>(touches_.size());
      location.y += t.location.y / static_cast<double>(touches_.size());
    }
  }
  return view ? view->convertPointFromView(location, nullptr) : location;
}

void GestureRecognizer::touchesCancelled(const Touches&) { setState(State::cancelled); }

bool GestureRecognizer::enclosingRecognizerFollows(DragAxis axis) const {
  return dispatcher_ && dispatcher_->enclosingRecognizerFollows(*this, axis);
}

bool GestureRecognizer::isActive() const { return state_ == State::began || state_ == State::changed; }

bool GestureRecognizer::isDecided() const {
  return state_ == State::ended || state_ == State::cancelled || state_ == State::failed;
}

void GestureRecognizer::setState(State next) {
  if (isDecided() || next == State::possible) return;
  if (next == State::failed || next == State::cancelled) {
    bool wasActive = isActive();
    pendingState_ = State::possible;
    state_ = wasActive ? State::cancelled : State::failed;
    if (wasActive) sendActions();
    if (dispatcher_) dispatcher_->recognizerChanged(*this);
    return;
  }
  if (isActive()) {
    state_ = next == State::began ? State::changed : next;
    sendActions();
    if (state_ == State::ended && dispatcher_) dispatcher_->recognizerChanged(*this);
    return;
  }
  // From possible: the gesture wants to begin (or, when discrete, to be recognized).
  if (isWaiting()) {
    if (next == State::ended) pendingState_ = State::ended;
    return;
  }
  auto delegate = delegate_.lock();
  bool allowed = enabled_ && (!delegate || delegate->gestureRecognizerShouldBegin(*this)) &&
                 (!dispatcher_ || dispatcher_->mayBegin(*this));
  if (!allowed) {
    state_ = State::failed;
    if (dispatcher_) dispatcher_->recognizerChanged(*this);
    return;
  }
  pendingState_ = next == State::ended ? State::ended : State::began;
  // The dispatcher lets it in once the recognizers it waits for have failed.
  if (dispatcher_) {
    dispatcher_->recognizerChanged(*this);
  } else {
    enter(pendingState_);
  }
}

void GestureRecognizer::enter(State state) {
  pendingState_ = State::possible;
  state_ = state;
  if (dispatcher_) dispatcher_->recognizerDidRecognize(*this);
  sendActions();
}

void GestureRecognizer::sendActions() {
  auto keepAlive = weak_from_this().lock();
  // By index: an action may add targets.
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    auto action = targets_[i].action;
    action(*this);
  }
}

bool GestureRecognizer::requiresFailureOf(GestureRecognizer& other) {
  for (const auto& weak : requiredToFail_) {
    if (weak.lock().get() == &other) return true;
  }
  if (auto delegate = delegate_.lock();
      delegate && delegate->gestureRecognizerShouldRequireFailureOfGestureRecognizer(*this, other)) {
    return true;
  }
  auto otherDelegate = other.delegate_.lock();
  return otherDelegate && otherDelegate->gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(other, *this);
}

bool GestureRecognizer::canRecognizeWith(GestureRecognizer& other) {
  if (auto delegate = delegate_.lock();
      delegate && delegate->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other)) {
    return true;
  }
  auto otherDelegate = other.delegate_.lock();
  return otherDelegate &&
         otherDelegate->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this);
}

void GestureRecognizer::deliver(TouchPhase phase, const Touches& touches) {
  for (const Touch& touch : touches) {
    lastLocation_ = touch.location;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.identifier == touch.identifier; });
    if (it == touches_.end()) {
      touches_.push_back(touch);
    } else {
      *it = touch;
    }
  }
  switch (phase) {
    case TouchPhase::began: touchesBegan(touches); break;
    case TouchPhase::moved:
    case TouchPhase::stationary: touchesMoved(touches); break;
    case TouchPhase::ended: touchesEnded(touches); break;
    case TouchPhase::cancelled: touchesCancelled(touches); break;
  }
  if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) {
    std::erase_if(touches_, [&](const Touch& t) {
      return std::any_of(touches.begin(), touches.end(), [&](const Touch& u) { return u.identifier == t.identifier; });
    });
  }
}

void GestureRecognizer::resetForNextGesture() {
  reset();
  state_ = State::possible;
  pendingState_ = State::possible;
  touches_.clear();
  dispatcher_ = nullptr;
}

}  // namespace kit
