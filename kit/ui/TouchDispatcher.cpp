#include "kit/ui/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {

using State = GestureRecognizerState;

TouchDispatcher::TouchDispatcher(Window& window) : window_(window) {}

TouchDispatcher::~TouchDispatcher() {
  for (auto& recognizer : participants_) recognizer->resetForNextGesture();
}

bool TouchDispatcher::hasActiveTouches() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const auto& entry) { return !entry.second.endDeferred; });
}

void TouchDispatcher::handle(int identifier, TouchPhase phase, Point location) {
  double now = RunLoop::main().now();
  dispatching_ = true;
  switch (phase) {
    case TouchPhase::began: begin(identifier, location, now); break;
    case TouchPhase::moved:
    case TouchPhase::stationary:
      if (auto it = touches_.find(identifier); it != touches_.end() && !it->second.endDeferred) {
        update(it->second, TouchPhase::moved, location, now);
        deliverToRecognizers(it->second, TouchPhase::moved);
        if (!it->second.cancelledForView) deliverToView(it->second, TouchPhase::moved);
      }
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled: finish(identifier, phase, location, now); break;
  }
  dispatching_ = false;
  settle();
}

void TouchDispatcher::update(TrackedTouch& tracked, TouchPhase phase, Point location, double now) {
  tracked.touch.previousLocation = tracked.touch.location;
  tracked.touch.location = location;
  tracked.touch.phase = phase;
  tracked.touch.timestamp = now;
}

void TouchDispatcher::begin(int identifier, Point location, double now) {
  if (touches_.count(identifier)) finish(identifier, TouchPhase::cancelled, location, now);

  TrackedTouch tracked;
  Touch& touch = tracked.touch;
  touch.identifier = identifier;
  touch.phase = TouchPhase::began;
  touch.location = touch.previousLocation = touch.startLocation = location;
  touch.timestamp = now;
  bool repeat = now - lastTapTime_ <= multipleTapInterval &&
                std::hypot(location.x - lastTapLocation_.x, location.y - lastTapLocation_.y) <= multipleTapDistance;
  touch.tapCount = repeat ? lastTapCount_ + 1 : 1;
  auto hit = window_.hitTest(location);
  touch.view = hit;
  if (hit) tracked.recognizers = recognizersFor(touch, *hit);

  // Recognizers still waiting from the last touches that this one does not reach give up.
  if (!hasActiveTouches()) {
    for (std::size_t i = 0; i < participants_.size(); ++i) {
      auto recognizer = participants_[i];
      if (!recognizer->isDecided() && !involves(tracked, *recognizer)) decide(*recognizer);
    }
    dispatching_ = false;
    settle();
    dispatching_ = true;
  }
  for (const auto& recognizer : tracked.recognizers) {
    if (std::find(participants_.begin(), participants_.end(), recognizer) == participants_.end()) {
      participants_.push_back(recognizer);
    }
    recognizer->dispatcher_ = this;
  }
  auto& stored = touches_[identifier] = std::move(tracked);
  deliverToRecognizers(stored, TouchPhase::began);
  if (!stored.cancelledForView) deliverToView(stored, TouchPhase::began);
}

void TouchDispatcher::finish(int identifier, TouchPhase phase, Point location, double now) {
  auto it = touches_.find(identifier);
  if (it == touches_.end() || it->second.endDeferred) return;
  TrackedTouch& tracked = it->second;
  update(tracked, phase, location, now);
  deliverToRecognizers(tracked, phase);
  if (phase == TouchPhase::ended) {
    lastTapTime_ = now;
    lastTapLocation_ = location;
    lastTapCount_ = tracked.touch.tapCount;
  }
  if (!tracked.cancelledForView) {
    if (phase == TouchPhase::ended && holdsEnd(tracked)) {
      tracked.endDeferred = true;
      return;
    }
    deliverToView(tracked, phase);
  }
  touches_.erase(identifier);
}

std::vector<std::shared_ptr<GestureRecognizer>> TouchDispatcher::recognizersFor(const Touch& touch,
                                                                                View& hitView) const {
  std::vector<std::shared_ptr<GestureRecognizer>> found;
  for (auto view = hitView.weak_from_this().lock(); view; view = view->superview()) {
    for (const auto& recognizer : view->gestureRecognizers()) {
      if (!recognizer->isEnabled()) continue;
      auto delegate = recognizer->delegate();
      if (delegate && !delegate->gestureRecognizer(*recognizer, touch)) continue;
      found.push_back(recognizer);
    }
  }
  return found;
}

void TouchDispatcher::deliverToRecognizers(TrackedTouch& tracked, TouchPhase phase) {
  Touches touches{tracked.touch};
  // A copy: actions may change the list.
  auto recognizers = tracked.recognizers;
  for (const auto& recognizer : recognizers) {
    if (recognizer->dispatcher_ != this || recognizer->isDecided() || recognizer->isWaiting()) continue;
    recognizer->deliver(phase, touches);
  }
}

void TouchDispatcher::deliverToView(TrackedTouch& tracked, TouchPhase phase) {
  auto view = tracked.touch.view.lock();
  if (!view) return;
  Touches touches{tracked.touch};
  touches.front().phase = phase;
  switch (phase) {
    case TouchPhase::began: view->touchesBegan(touches); break;
    case TouchPhase::moved:
    case TouchPhase::stationary: view->touchesMoved(touches); break;
    case TouchPhase::ended: view->touchesEnded(touches); break;
    case TouchPhase::cancelled: view->touchesCancelled(touches); break;
  }
}

bool TouchDispatcher::involves(const TrackedTouch& tracked, const GestureRecognizer& recognizer) {
  return std::any_of(tracked.recognizers.begin(), tracked.recognizers.end(),
                     [&](const auto& r) { return r.get() == &recognizer; });
}

bool TouchDispatcher::holdsEnd(const TrackedTouch& tracked) const {
  return std::any_of(tracked.recognizers.begin(), tracked.recognizers.end(), [&](const auto& r) {
    return r->dispatcher_ == this && r->delaysTouchesEnded() && !r->isDecided();
  });
}

void TouchDispatcher::decide(GestureRecognizer& recognizer) {
  bool wasActive = recognizer.isActive();
  recognizer.pendingState_ = State::possible;
  recognizer.state_ = wasActive ? State::cancelled : State::failed;
  if (wasActive) recognizer.sendActions();
}

bool TouchDispatcher::mayBegin(GestureRecognizer& recognizer) {
  for (const auto& [id, tracked] : touches_) {
    if (!involves(tracked, recognizer)) continue;
    auto hit = tracked.touch.view.lock();
    if (hit && recognizer.view() != hit.get() && hit->preventsAncestorGesture(recognizer)) return false;
  }
  for (const auto& other : participants_) {
    if (other.get() == &recognizer) continue;
    bool recognized = other->isActive() || other->state() == State::ended;
    if (recognized && !recognizer.canRecognizeWith(*other)) return false;
  }
  return true;
}

bool TouchDispatcher::enclosingRecognizerFollows(const GestureRecognizer& recognizer, DragAxis axis) const {
  const View* view = recognizer.view();
  if (!view) return false;
  for (const auto& [id, tracked] : touches_) {
    if (!involves(tracked, recognizer)) continue;
    for (const auto& other : tracked.recognizers) {
      if (other->dispatcher_ != this || other->isDecided() || !other->view()) continue;
      if (other->view() != view && view->isDescendantOf(other->view()) && other->followsDragsAlong(axis)) return true;
    }
  }
  return false;
}

void TouchDispatcher::recognizerDidRecognize(GestureRecognizer& recognizer) {
  for (std::size_t i = 0; i < participants_.size(); ++i) {
    auto other = participants_[i];
    if (other.get() == &recognizer || other->isDecided()) continue;
    if (recognizer.canRecognizeWith(*other) && !other->requiresFailureOf(recognizer)) continue;
    decide(*other);
  }
  if (recognizer.cancelsTouchesInView()) {
    for (auto& [id, tracked] : touches_) {
      if (tracked.cancelledForView || !involves(tracked, recognizer)) continue;
      tracked.cancelledForView = true;
      deliverToView(tracked, TouchPhase::cancelled);
    }
  }
  settle();
}

void TouchDispatcher::recognizerChanged(GestureRecognizer&) { settle(); }

void TouchDispatcher::drop(GestureRecognizer& recognizer) {
  auto it =
      std::find_if(participants_.begin(), participants_.end(), [&](const auto& r) { return r.get() == &recognizer; });
  if (it == participants_.end()) return;
  auto keepAlive = *it;
  participants_.erase(it);
  for (auto& [id, tracked] : touches_) {
    std::erase_if(tracked.recognizers, [&](const auto& r) { return r.get() == &recognizer; });
  }
  if (recognizer.isActive()) decide(recognizer);
  recognizer.resetForNextGesture();
  settle();
}

void TouchDispatcher::settle() {
  if (dispatching_ || settling_) return;
  settling_ = true;
  while (resolveWaiting()) {
  }
  flushDeferredEnds();
  finishSequenceIfDone();
  settling_ = false;
}

// Lets in, or fails, the recognizers waiting for others to fail; answers whether any moved.
bool TouchDispatcher::resolveWaiting() {
  for (std::size_t i = 0; i < participants_.size(); ++i) {
    auto waiting = participants_[i];
    if (!waiting->isWaiting() || waiting->isDecided()) continue;
    bool blocked = false;
    bool beaten = false;
    for (const auto& other : participants_) {
      if (other == waiting || !waiting->requiresFailureOf(*other)) continue;
      if (other->isActive() || other->state() == State::ended)
        beaten = true;
      else if (!other->isDecided())
        blocked = true;
    }
    if (blocked && !beaten) continue;
    if (beaten || !mayBegin(*waiting)) {
      decide(*waiting);
    } else {
      waiting->enter(waiting->pendingState_);
    }
    return true;
  }
  return false;
}

void TouchDispatcher::flushDeferredEnds() {
  for (auto it = touches_.begin(); it != touches_.end();) {
    TrackedTouch& tracked = it->second;
    if (!tracked.endDeferred || holdsEnd(tracked)) {
      ++it;
      continue;
    }
    if (!tracked.cancelledForView) deliverToView(tracked, TouchPhase::ended);
    it = touches_.erase(it);
  }
}

void TouchDispatcher::finishSequenceIfDone() {
  if (!touches_.empty()) return;
  std::erase_if(participants_, [](const auto& recognizer) {
    if (!recognizer->isDecided()) return false;
    recognizer->resetForNextGesture();
    return true;
  });
}

}  // namespace kit
