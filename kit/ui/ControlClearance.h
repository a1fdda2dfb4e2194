#pragma once

#include "kit/gfx/Geometry.h"

namespace kit {

class View;

// Where a passing panel (a toast, a hint) may sit without hiding a control the user is about to
// tap: `preferred` when it covers none of the controls shown in `host`'s tree, else the nearest
// place straight above or below that covers none and stays inside `host`'s bounds; `preferred`
// again when there is no such place. Rectangles are in `host`'s coordinates.
Rect clearOfControls(Rect preferred, const View& host);

}  // namespace kit
