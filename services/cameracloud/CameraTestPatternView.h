#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {
class Timer;
}

namespace services {

// What the in-process cloud "plays": colour bars that move along while animating, redrawn by a
// timer on the main run loop.
class CameraTestPatternView final : public kit::View {
 public:
  static constexpr double frameInterval = 0.1;  // seconds between moves
  static constexpr int barCount = 7;

  explicit CameraTestPatternView(kit::Rect frame);
  ~CameraTestPatternView() override;

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;
  // How many steps the bars have moved.
  long phase() const { return phase_; }

  void draw(kit::Canvas& canvas) override;

 private:
  void advance();

  std::shared_ptr<kit::Timer> timer_;
  long phase_ = 0;
};

}  // namespace services
