#include "kit/ui/TapGestureRecognizer.h"

#include <cmath>

#include "kit/ui/TouchDispatcher.h"

namespace kit {
namespace {

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TapGestureRecognizer::~TapGestureRecognizer() { stopWaiting(); }

void TapGestureRecognizer::touchesBegan(const Touches& touches) {
  const Touch& touch = touches.front();
  if (taps_ == 0) {
    firstLocation_ = touch.location;
    return;
  }
  stopWaiting();
  if (distance(touch.location, firstLocation_) > TouchDispatcher::multipleTapDistance) {
    setState(GestureRecognizerState::failed);
  }
}

void TapGestureRecognizer::touchesMoved(const Touches& touches) {
  const Touch& touch = touches.front();
  if (distance(touch.location, touch.startLocation) > allowableMovement) setState(GestureRecognizerState::failed);
}

void TapGestureRecognizer::touchesEnded(const Touches&) {
  if (++taps_ >= tapsRequired_) {
    setState(GestureRecognizerState::ended);
    return;
  }
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  nextTapTimer_ = Timer::scheduled(maximumTapInterval, false, [weak](Timer&) {
    if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock())) {
      self->nextTapTimer_.reset();
      self->setState(GestureRecognizerState::failed);
    }
  });
}

void TapGestureRecognizer::reset() {
  stopWaiting();
  taps_ = 0;
}

void TapGestureRecognizer::stopWaiting() {
  if (nextTapTimer_) nextTapTimer_->invalidate();
  nextTapTimer_.reset();
}

}  // namespace kit
