#pragma once

#include <memory>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace kit {

class View;

enum class TouchPhase { began, moved, stationary, ended, cancelled };

// One finger on the screen, as views and gesture recognizers see it. Locations are in window
// points; `identifier` stays the same from began to ended.
struct Touch {
  int identifier = 0;
  TouchPhase phase = TouchPhase::began;
  Point location;          // in the window
  Point previousLocation;  // in the window
  Point startLocation;     // where it began, in the window
  double timestamp = 0;    // run-loop clock seconds
  int tapCount = 1;
  std::weak_ptr<View> view;  // the view hit when it began

  // nullptr: the window's coordinates.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
};

using Touches = std::vector<Touch>;

}  // namespace kit
