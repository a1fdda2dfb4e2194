#pragma once

#include <memory>

#include "kit/foundation/Timer.h"
#include "kit/ui/GestureRecognizer.h"

namespace kit {

// Recognizes a number of quick taps in one place. Between taps it waits up to
// `maximumTapInterval` seconds of the run-loop clock for the next one, and fails when none comes.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double maximumTapInterval = 0.3;
  static constexpr double allowableMovement = 10;

  using GestureRecognizer::GestureRecognizer;
  ~TapGestureRecognizer() override;

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

 protected:
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void reset() override;

 private:
  void stopWaiting();

  int tapsRequired_ = 1;
  int taps_ = 0;
  Point firstLocation_;
  std::shared_ptr<Timer> nextTapTimer_;
};

}  // namespace kit
