#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Animation.h"

namespace kit {

// The timing of one animate() call, shared by the view properties its changes touched. While
// its changes run it is the current transaction, which is how a view learns that a new value is
// to be animated. Kit-internal.
class AnimationTransaction {
 public:
  struct Timing {
    double start = 0;  // run-loop clock seconds, after the delay
    double duration = 0;
    AnimationOptions options = AnimationOptions::none;
    bool spring = false;
    double dampingRatio = 1;
    double initialVelocity = 0;
  };

  explicit AnimationTransaction(Timing timing) : timing_(timing) {}

  // The transaction whose changes are running, or nullptr.
  static const std::shared_ptr<AnimationTransaction>& current();
  // Runs `changes` with `transaction` current (nested calls restore the outer one).
  static void runChanges(const std::shared_ptr<AnimationTransaction>& transaction,
                         const std::function<void()>& changes);

  const Timing& timing() const { return timing_; }
  // How far the change has gone at `time`: 0 before the start, 1 from the end on; a spring
  // may overshoot in between.
  double progress(double time) const;
  bool isFinished(double time) const { return time >= timing_.start + timing_.duration; }

  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }

 private:
  double eased(double fraction) const;

  Timing timing_;
  bool cancelled_ = false;
};

}  // namespace kit
