/*
 * Each animate() overload fills in an AnimationTransaction timing, either an eased curve or a
 * spring, and hands it to run(). run() stamps the start time on the main run loop's clock and runs
 * the changes with the transaction current, which is how views pick up the timing. It then
 * schedules a timer for the completion, when one is given.
 */
#include "kit/ui/Animation.h"

#include <memory>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/ui/AnimationTransaction.h"

namespace kit {
namespace {

void run(AnimationTransaction::Timing timing, double delay, const std::function<void()>& changes,
         AnimationCompletion completion) {
  // The start includes the delay, so with now = 10 and delay = 0.5 the transaction's progress
  // stays 0 until 10.5.
  timing.start = RunLoop::main().now() + delay;
  auto transaction = std::make_shared<AnimationTransaction>(timing);
  // Without a duration the changes simply take effect.
  AnimationTransaction::runChanges(timing.duration > 0 ? transaction : nullptr, changes);
  if (!completion) return;
  // The timer fires after delay + duration from now, which is the transaction's end time. The
  // lambda holds the transaction, so its cancelled flag can still be read after every view has
  // dropped it; finished is true unless it was cancelled first.
  Timer::scheduled(delay + timing.duration, false, [transaction, completion = std::move(completion)](Timer&) {
    completion(!transaction->isCancelled());
  });
}

}  // namespace

void animate(double duration, const std::function<void()>& changes, AnimationCompletion completion) {
  // With no options, the curve bits are 0, which selects ease-in-out.
  animate(duration, 0, AnimationOptions::none, changes, std::move(completion));
}

void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
             AnimationCompletion completion) {
  AnimationTransaction::Timing timing;
  timing.duration = duration;
  timing.options = options;
  run(timing, delay, changes, std::move(completion));
}

void animate(double duration, double delay, double dampingRatio, double initialVelocity, AnimationOptions options,
             const std::function<void()>& changes, AnimationCompletion completion) {
  AnimationTransaction::Timing timing;
  timing.duration = duration;
  timing.options = options;
  // The spring flag makes eased() use the damped-spring formula and ignore the curve bits in
  // options.
  timing.spring = true;
  timing.dampingRatio = dampingRatio;
  timing.initialVelocity = initialVelocity;
  run(timing, delay, changes, std::move(completion));
}

}  // namespace kit
