/*
 * Each step sends one click or Return press, and the checking ones expect the window to differ by
 * at least `share` from a capture taken before the input, reporting `what` as a non-fatal failure
 * otherwise. The tap functions expect no particular change: they hand their earlier capture to
 * waitUntilQuietAfter, which waits from there.
 */
#include "tests/e2e/WalkSteps.h"

#include <gtest/gtest.h>

#include "kit/foundation/Data.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/WalkConstants.h"

namespace e2e {

void step(AppWindow& window, kit::Point point, double share, const std::string& what) {
  stepAndLook(window, point, share, what);
  window.waitUntilQuiet();
}

void stepAndLook(AppWindow& window, kit::Point point, double share, const std::string& what) {
  const kit::Data before = window.settledPng();
  window.click(point);
  EXPECT_TRUE(changesFrom(window, before, share)) << what;
}

void stepBoth(AppWindow& window, ScreenTwin& twin, const kit::View& view, double share, const std::string& what) {
  // The point is read from the twin's view before the tap moves the twin on; the twin then runs
  // kTwinAnimations of its own time before the window takes the same click.
  const kit::Point point = twin.centreOfView(&view);
  EXPECT_TRUE(twin.tester().tap(view)) << what << " in the twin";
  twin.runFor(kTwinAnimations);
  step(window, point, share, what);
}

void stepByReturn(AppWindow& window, double share, const std::string& what) {
  const kit::Data before = window.settledPng();
  window.pressReturn();
  EXPECT_TRUE(changesFrom(window, before, share)) << what;
  window.waitUntilQuiet();
}

void tap(AppWindow& window, kit::Point point) {
  const kit::Data before = window.png();
  window.click(point);
  window.waitUntilQuietAfter(before);
}

void tapReturn(AppWindow& window) {
  const kit::Data before = window.png();
  window.pressReturn();
  window.waitUntilQuietAfter(before);
}

void dragAndWait(AppWindow& window, kit::Point from, kit::Point to, double hold) {
  const kit::Data before = window.png();
  window.drag(from, to, hold);
  window.waitUntilQuietAfter(before);
}

void goBack(AppWindow& window) { tap(window, kBackButton); }

}  // namespace e2e
