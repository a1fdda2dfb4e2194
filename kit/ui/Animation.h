#pragma once

#include <functional>

namespace kit {

// How an animation eases and whether views take touches while it runs (they always do here:
// hit testing uses the new values at once).
enum class AnimationOptions : unsigned {
  none = 0,
  allowUserInteraction = 1u << 1,
  beginFromCurrentState = 1u << 2,
  curveEaseInOut = 0,
  curveEaseIn = 1u << 16,
  curveEaseOut = 2u << 16,
  curveLinear = 3u << 16,
};
constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
  return static_cast<AnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

using AnimationCompletion = std::function<void(bool finished)>;

// Runs `changes` at once; the frames, bounds, centres, transforms, alphas and background colours
// they set are drawn moving from the old values to the new over `duration` seconds of the main
// run loop's clock. `completion` runs on the main run loop when the delay and duration have
// passed, with finished = false when the animation was removed before.
void animate(double duration, const std::function<void()>& changes, AnimationCompletion completion = {});
void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
             AnimationCompletion completion = {});
// A spring: dampingRatio 1 settles without overshoot, lower values oscillate; the initial
// velocity is in distances of the whole change per second.
void animate(double duration, double delay, double dampingRatio, double initialVelocity, AnimationOptions options,
             const std::function<void()>& changes, AnimationCompletion completion = {});

}  // namespace kit
