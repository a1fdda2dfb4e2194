#pragma once

#include <functional>

#include "kit/ui/Animation.h"

namespace kit {

class View;

// Runs `changes` on a view at once and fades from how the view looked before to how it looks
// after over `duration` seconds. `completion` gets finished = false when the fade was cut short
// (by another transition on the view, or its animations being removed); it runs when the fade
// would have ended either way.
void transitionCrossDissolve(View& view, double duration, const std::function<void()>& changes,
                             AnimationCompletion completion = {});

}  // namespace kit
