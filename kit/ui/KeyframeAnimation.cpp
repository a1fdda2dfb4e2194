/*
 * Scales a view through keyframes on a repeating timer. scaleAtKeyframeTime is plain
 * interpolation. animateScaleKeyframes applies the first value at once, then on each tick works
 * out the elapsed fraction from the main run loop's clock and applies the scale for it. The timer
 * holds the view only weakly.
 */
#include "kit/ui/KeyframeAnimation.h"
#include "kit/ui/FrameInterval.h"

#include <algorithm>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/ui/View.h"

namespace kit {
namespace {

// Three values get 0, 0.5 and 1; a single value gets 0.
std::vector<double> evenTimes(std::size_t count) {
  std::vector<double> times;
  for (std::size_t i = 0; i < count; ++i) times.push_back(count > 1 ? double(i) / double(count - 1) : 0);
  return times;
}

}  // namespace

double scaleAtKeyframeTime(const std::vector<double>& values, const std::vector<double>& keyTimes, double fraction) {
  if (values.empty()) return 1;
  // keyTimes are used only when there is one per value; any other length, empty or not, spreads
  // the times evenly.
  const std::vector<double> times = keyTimes.size() == values.size() ? keyTimes : evenTimes(values.size());
  if (fraction <= times.front()) return values.front();
  for (std::size_t i = 1; i < values.size(); ++i) {
    // Finds the first key time at or after the fraction. With values {1, 1.2, 1}, times {0, 0.5,
    // 1} and fraction 0.25, the result is 1.1.
    if (fraction > times[i]) continue;
    double span = times[i] - times[i - 1];
    // Two equal key times make a jump straight to the later value.
    double p = span > 0 ? (fraction - times[i - 1]) / span : 1;
    return values[i - 1] + (values[i] - values[i - 1]) * p;
  }
  return values.back();
}

std::shared_ptr<Timer> animateScaleKeyframes(View& view, std::vector<double> values, double duration,
                                             std::vector<double> keyTimes) {
  const double start = RunLoop::main().now();
  const double first = scaleAtKeyframeTime(values, keyTimes, 0);
  view.setTransform(AffineTransform::scale(first, first));
  std::weak_ptr<View> weak = view.weak_from_this();
  auto apply = [weak, values = std::move(values), keyTimes = std::move(keyTimes), start, duration](Timer& timer) {
    auto target = weak.lock();
    if (!target) return timer.invalidate();
    // A zero or negative duration ends on the first tick.
    double fraction = duration > 0 ? (RunLoop::main().now() - start) / duration : 1;
    if (fraction >= 1) {
      // Ends at the identity, not at the last value.
      target->setTransform(AffineTransform());
      return timer.invalidate();
    }
    double scale = scaleAtKeyframeTime(values, keyTimes, fraction);
    target->setTransform(AffineTransform::scale(scale, scale));
  };
  return Timer::scheduled(frameInterval, true, std::move(apply));
}

}  // namespace kit
