/*
 * Recognizes a swipe by recording the first touch's position and time at touch-down, then judging
 * the stroke again on every move and on lift. evaluate fails once more than maximumDuration has
 * passed. It ends as soon as the distance along the dominant axis reaches minimumDistance with
 * small enough drift, or fails there if that direction is not allowed. It also fails at lift if no
 * stroke qualified. followsDragsAlong reports which drag axes the allowed directions cover.
 */
#include "kit/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace kit {

using State = GestureRecognizerState;

void SwipeGestureRecognizer::touchesBegan(const Touches& touches) {
  // Only the first touch is tracked.
  start_ = touches.front().location;
  startTime_ = touches.front().timestamp;
}

void SwipeGestureRecognizer::touchesMoved(const Touches& touches) { evaluate(touches.front(), false); }

void SwipeGestureRecognizer::touchesEnded(const Touches& touches) { evaluate(touches.front(), true); }

bool SwipeGestureRecognizer::followsDragsAlong(DragAxis axis) const {
  return axis == DragAxis::horizontal ? direction_ & (SwipeDirection::left | SwipeDirection::right)
                                      : direction_ & (SwipeDirection::up | SwipeDirection::down);
}

void SwipeGestureRecognizer::evaluate(const Touch& touch, bool lifted) {
  if (touch.timestamp - startTime_ > maximumDuration) {
    setState(State::failed);
    return;
  }
  double dx = touch.location.x - start_.x;
  double dy = touch.location.y - start_.y;
  // Ties count as horizontal. Example: dx -60, dy 20 gives along 60 and across 20, which is at
  // most 30, so this is a left stroke; dx 60, dy 35 is too crooked, so nothing is decided until
  // lift, which then fails.
  bool horizontal = std::abs(dx) >= std::abs(dy);
  double along = horizontal ? std::abs(dx) : std::abs(dy);
  double across = horizontal ? std::abs(dy) : std::abs(dx);
  if (along >= minimumDistance && across <= along / 2) {
    SwipeDirection stroke = horizontal ? (dx > 0 ? SwipeDirection::right : SwipeDirection::left)
                                       : (dy > 0 ? SwipeDirection::down : SwipeDirection::up);
    // A qualifying stroke in a direction that is not allowed fails at once instead of waiting.
    setState(direction_ & stroke ? State::ended : State::failed);
  } else if (lifted) {
    setState(State::failed);
  }
}

}  // namespace kit
