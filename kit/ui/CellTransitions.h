#pragma once

#include <functional>

#include "kit/gfx/Geometry.h"

namespace kit {

class View;

// The simple row and item animations of tables and grids, on the run loop's clock. The model
// values change at once (hit testing and queries see the end state); only the drawing moves.
namespace cellTransitions {

constexpr double duration = 0.3;

// Fades the view in where it is, coming `slide` points sideways (0: in place).
void appear(View& view, double slide = 0);
// Fades the view out, going `slide` points sideways; `done` runs once it is gone.
void disappear(View& view, double slide, std::function<void()> done);
// Moves the view from `from` to where it is now.
void move(View& view, Rect from);
// Runs `changes` outside any enclosing animation, so they take effect at once.
void withoutAnimation(const std::function<void()>& changes);

}  // namespace cellTransitions
}  // namespace kit
