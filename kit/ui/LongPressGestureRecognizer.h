#pragma once

#include <memory>

#include "kit/foundation/Timer.h"
#include "kit/ui/GestureRecognizer.h"

namespace kit {

// Begins when a touch has stayed down for `minimumPressDuration` seconds of the run-loop clock
// without moving further than `allowableMovement`; then reports moves and the lift.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  ~LongPressGestureRecognizer() override;

  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double points) { allowableMovement_ = points; }

 protected:
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void reset() override;

 private:
  double minimumPressDuration_ = 0.5;
  double allowableMovement_ = 10;
  Point start_;
  std::shared_ptr<Timer> pressTimer_;
};

}  // namespace kit
