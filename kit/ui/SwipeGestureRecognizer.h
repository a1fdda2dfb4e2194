#pragma once

#include "kit/ui/GestureRecognizer.h"

namespace kit {

enum class SwipeDirection : unsigned { right = 1u << 0, left = 1u << 1, up = 1u << 2, down = 1u << 3 };
constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
  return static_cast<SwipeDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(SwipeDirection a, SwipeDirection b) {
  return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// Recognizes a quick stroke of at least `minimumDistance` points in one of the allowed
// directions, straight enough (sideways drift under half the stroke) and within
// `maximumDuration` seconds.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double minimumDistance = 50;
  static constexpr double maximumDuration = 0.5;

  using GestureRecognizer::GestureRecognizer;

  SwipeDirection direction() const { return direction_; }
  void setDirection(SwipeDirection direction) { direction_ = direction; }

 protected:
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  bool followsDragsAlong(DragAxis axis) const override;

 private:
  void evaluate(const Touch& touch, bool lifted);

  SwipeDirection direction_ = SwipeDirection::right;
  Point start_;
  double startTime_ = 0;
};

}  // namespace kit
