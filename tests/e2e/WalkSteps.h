#pragma once

#include <string>

#include "kit/gfx/Geometry.h"
#include "tests/e2e/AppWindow.h"
#include "tests/e2e/ScreenTwin.h"

namespace kit {
class View;
}

namespace e2e {

// A person's steps through an application window: each input, then a wait until what it set going
// (a slide, the requests of the screen it opened, their pictures) has ended.

// Clicks `point` and waits until the window changed by `share` and came to rest.
void step(AppWindow& window, kit::Point point, double share, const std::string& what);
// Clicks `point` and waits only until the window changed by `share`: for a look that lasts a
// moment (a toast) and is gone once the window has come to rest.
void stepAndLook(AppWindow& window, kit::Point point, double share, const std::string& what);
// Taps `view` of `twin` and then steps to the same point of the window: for the steps that only
// lead somewhere (a menu, a picker), so the twin keeps showing what the window shows.
void stepBoth(AppWindow& window, ScreenTwin& twin, const kit::View& view, double share, const std::string& what);
// Presses Return (a text typed before goes) and waits until the window changed by `share` and
// came to rest.
void stepByReturn(AppWindow& window, double share, const std::string& what);
// Clicks `point`, which may change nothing, and waits until what it set going has ended.
void tap(AppWindow& window, kit::Point point);
// Presses Return, which may change nothing, and waits until what it set going has ended.
void tapReturn(AppWindow& window);
// A long press at `from` held for `hold` seconds and dragged to `to`, and a wait until what it set
// going (a scroll, a tile settling in its new place) has ended.
void dragAndWait(AppWindow& window, kit::Point from, kit::Point to, double hold);
// The navigation bar's back button, and time for the screen below to show.
void goBack(AppWindow& window);

}  // namespace e2e
