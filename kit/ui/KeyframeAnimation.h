#pragma once

#include <memory>
#include <vector>

namespace kit {

class Timer;
class View;

// Scales a view through `values` at `keyTimes` (fractions of the duration from 0 to 1, spread
// evenly when empty), linearly between them, on the main run loop's clock, and leaves it at the
// identity scale when done. Invalidate the answered timer to stop early (and leave the view where
// it is); a view that goes away stops it too.
std::shared_ptr<Timer> animateScaleKeyframes(View& view, std::vector<double> values, double duration,
                                             std::vector<double> keyTimes = {});

// The scale at a fraction of the duration (what the animation shows then).
double scaleAtKeyframeTime(const std::vector<double>& values, const std::vector<double>& keyTimes, double fraction);

}  // namespace kit
