#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "kit/foundation/Clock.h"
#include "kit/host/HeadlessHost.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Window.h"

namespace kit {

// Drives a headless screen as a person would, on a manual clock: the main run loop starts clean
// with a ManualClock that only the tester moves, and is reset again when the tester goes. Taps
// and drags are real touches through hit testing and the gesture recognizers; a tap on a view
// that is hidden, off screen or covered fails with what is in the way.
class UiTester {
 public:
  static constexpr double frameInterval = 1.0 / 60;

  explicit UiTester(Size size = HeadlessHost::defaultSize, double scale = HeadlessHost::defaultScale);
  ~UiTester();
  UiTester(const UiTester&) = delete;
  UiTester& operator=(const UiTester&) = delete;

  HeadlessHost& host() { return host_; }
  Window& window() { return *host_.window(); }
  ManualClock& clock() { return *loopClock_.clock; }

  // Puts `view` at the root of the window and lays it out.
  void show(std::shared_ptr<View> view);

  std::shared_ptr<View> viewWithTag(int tag) { return findViewWithTag(window(), tag); }
  std::shared_ptr<View> viewWithText(std::string_view text) { return findViewWithText(window(), text); }
  template <class T>
  std::shared_ptr<T> find() {
    return findView<T>(window());
  }

  ::testing::AssertionResult tap(const View& view);
  ::testing::AssertionResult tapText(std::string_view text);
  ::testing::AssertionResult longPress(const View& view, double seconds = 1);
  // Drags from the view's centre by a distance, in steps over `seconds`.
  ::testing::AssertionResult drag(const View& view, Point by, double seconds = 0.3, int steps = 10);
  void tapAt(Point point);
  void dragAt(Point from, Point to, double seconds = 0.3, int steps = 10);
  // A drag at a steady speed in points a second (a slow drag stops where it ends; a fast one flicks).
  void dragAtSpeed(Point from, Point to, double pointsPerSecond);
  // Presses, holds still for `holdSeconds` (long enough for a long press), then drags and lifts:
  // how a person lifts a grid item and moves it.
  void pressHoldAndDrag(Point from, Point to, double holdSeconds = 1.1, double dragSeconds = 0.5, int steps = 10);

  // Taps the on-screen keyboard's key of that name (its label, or "shift" or "delete"), as a
  // person types on a touch screen.
  ::testing::AssertionResult tapKey(std::string_view name);
  // Typing goes to the first responder one character (code point) at a time.
  void type(std::string_view text);
  void pressReturn();
  void pressBackspace(int times = 1);

  // Runs what is due now and lays out.
  void settle();
  // Moves the clock a frame at a time, running the loop, until `condition` holds (true) or
  // `seconds` have passed (false).
  bool runUntil(const std::function<bool()>& condition, double seconds);
  void runFor(double seconds);

  // A frame drawn now, as PNG; answers the file written or an empty text.
  std::string writeScreenshot(const std::string& path);
  // Into screensFolder(), named "<name>.png".
  std::string writeScreenshotNamed(const std::string& name);
  // Where tests put their screenshots: "build/screens" of the source tree, or $POMARU_SCREENS.
  static std::filesystem::path screensFolder();

 private:
  // Installed before the host exists and removed after it is gone.
  struct LoopClock {
    LoopClock();
    ~LoopClock();
    std::shared_ptr<ManualClock> clock;
  };

  Point centreOf(const View& view) const;
  ::testing::AssertionResult reachable(const View& view, Point point);
  void step(double seconds);
  void moveAndLift(Point from, Point to, double seconds, int steps);

  LoopClock loopClock_;
  HeadlessHost host_;
};

}  // namespace kit
