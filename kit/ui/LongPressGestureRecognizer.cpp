/*
 * Recognises a held single-finger press. touchesBegan records where the touch started and
 * schedules a one-shot timer that moves the state to began, unless a second finger fails it at
 * once. Moving beyond allowableMovement before the timer fires fails the gesture; after it fires,
 * moves report changed. Lifting fails the gesture before began and ends it after.
 */
#include "kit/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace kit {

using State = GestureRecognizerState;

LongPressGestureRecognizer::~LongPressGestureRecognizer() { reset(); }

void LongPressGestureRecognizer::touchesBegan(const Touches& touches) {
  if (numberOfTouches() > 1) {
    setState(State::failed);
    return;
  }
  start_ = touches.front().location;
  // The timer captures a weak pointer, so a pending timer does not keep the recognizer alive and
  // skips the transition if it is gone.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  pressTimer_ = Timer::scheduled(minimumPressDuration_, false, [weak](Timer&) {
    if (auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock())) {
      self->pressTimer_.reset();
      self->setState(State::began);
    }
  });
}

void LongPressGestureRecognizer::touchesMoved(const Touches& touches) {
  if (state() != State::possible) {
    setState(State::changed);
    return;
  }
  Point p = touches.front().location;
  if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) setState(State::failed);
}

void LongPressGestureRecognizer::touchesEnded(const Touches&) {
  setState(state() == State::possible ? State::failed : State::ended);
}

void LongPressGestureRecognizer::reset() {
  if (pressTimer_) pressTimer_->invalidate();
  pressTimer_.reset();
}

}  // namespace kit
