/*
 * Tracks one touch as a start and a current window point, plus a ring of its last four samples,
 * and decides on the first move of ten points whether to begin or fail. Translation is the
 * start-to-current vector and velocity comes from the samples, both converted into a view's
 * coordinates on request. touchesBegan resets the start and the samples, so each gesture counts
 * from its own first touch.
 */
#include "kit/ui/PanGestureRecognizer.h"

#include <cmath>

#include "kit/ui/View.h"

namespace kit {
namespace {

constexpr double velocityWindow = 0.1;  // seconds of moves the velocity is taken over

Point vectorInView(Point from, Point to, const View* view) {
  // Both ends are converted before subtracting, so the vector is in the view's coordinates;
  // without a view the window vector is returned.
  if (!view) return {to.x - from.x, to.y - from.y};
  Point a = view->convertPointFromView(from, nullptr);
  Point b = view->convertPointFromView(to, nullptr);
  return {b.x - a.x, b.y - a.y};
}

}  // namespace

using State = GestureRecognizerState;

Point PanGestureRecognizer::translationInView(const View* view) const { return vectorInView(start_, current_, view); }

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
  if (!view) {
    // Moves the start so the translation now reads as given; setting zero makes later translations
    // count from the current point.
    start_ = {current_.x - translation.x, current_.y - translation.y};
    return;
  }
  Point current = view->convertPointFromView(current_, nullptr);
  start_ = view->convertPointToView({current.x - translation.x, current.y - translation.y}, nullptr);
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
  // Needs two samples. The ring holds at most four, indexed by the sample count modulo 4.
  if (sampleCount_ < 2) return {};
  const Sample& newest = samples_[(sampleCount_ - 1) % 4];
  int count = sampleCount_ < 4 ? sampleCount_ : 4;
  const Sample* oldest = &newest;
  // Walks back from the newest sample while samples stay within 0.1 s of it: with times 0, 0.05,
  // 0.08 and 0.12, the walk stops before 0, so velocity spans 0.05 to 0.12.
  for (int i = 1; i < count; ++i) {
    const Sample& s = samples_[(sampleCount_ - 1 - i) % 4];
    if (newest.time - s.time > velocityWindow) break;
    oldest = &s;
  }
  double dt = newest.time - oldest->time;
  if (dt <= 0) return {};
  Point delta = vectorInView(oldest->location, newest.location, view);
  return {delta.x / dt, delta.y / dt};
}

void PanGestureRecognizer::addSample(const Touch& touch) {
  samples_[sampleCount_ % 4] = {touch.location, touch.timestamp};
  ++sampleCount_;
}

void PanGestureRecognizer::touchesBegan(const Touches& touches) {
  // A later finger doesn't restart the gesture.
  if (numberOfTouches() > 1) return;
  const Touch& touch = touches.front();
  start_ = current_ = touch.location;
  sampleCount_ = 0;
  addSample(touch);
  // Fails at once when the subclass rejects the start point.
  if (!acceptsStart(touch.location)) setState(State::failed);
}

void PanGestureRecognizer::touchesMoved(const Touches& touches) {
  const Touch& touch = touches.front();
  current_ = touch.location;
  addSample(touch);
  if (state() != State::possible) {
    setState(State::changed);
  } else if (double dx = current_.x - start_.x, dy = current_.y - start_.y; std::hypot(dx, dy) >= minimumDistance) {
    DragAxis axis = std::abs(dx) >= std::abs(dy) ? DragAxis::horizontal : DragAxis::vertical;
    // Fails only when this recognizer doesn't follow that axis and an enclosing one does.
    setState(followsDragsAlong(axis) || !enclosingRecognizerFollows(axis) ? State::began : State::failed);
  }
}

void PanGestureRecognizer::touchesEnded(const Touches& touches) {
  current_ = touches.front().location;
  // A touch that never reached the minimum distance fails instead of ending.
  setState(state() == State::possible ? State::failed : State::ended);
}

// Clears the samples so velocity can't mix in an earlier gesture.
void PanGestureRecognizer::reset() { sampleCount_ = 0; }

}  // namespace kit
