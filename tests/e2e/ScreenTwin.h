#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/gfx/Geometry.h"
#include "kit/testing/UiTester.h"

namespace kit {
class ViewController;
class View;
}  // namespace kit

namespace e2e {

// A screen of the application laid out headless at the window's size, to learn where its
// controls are: the windowed program lays out the same screen with the same code, so a click at
// a control's point here lands on that control there. Needs a home folder and keychain of the
// test's own, as the screen may read the stored login.
class ScreenTwin {
 public:
  explicit ScreenTwin(std::shared_ptr<kit::ViewController> screen);
  // Lets the requests the screen sent come back first, so nothing is left waiting on them.
  ~ScreenTwin();
  ScreenTwin(const ScreenTwin&) = delete;
  ScreenTwin& operator=(const ScreenTwin&) = delete;

  // Lets what the screen started (a menu sliding in) run until a view shows `text`; answers
  // whether one came to show it.
  bool waitForText(std::string_view text) {
    return tester_.runUntil([&] { return tester_.viewWithText(text) != nullptr; }, 2);
  }

  // Lets the screen run until `done` (its requests answered, say), for `seconds` of real time;
  // answers whether it came.
  bool waitFor(const std::function<bool()>& done, double seconds);
  // The twin's own hands, to take the steps that only lead somewhere (menus, pickers) as the
  // window does, never those that change what the service holds.
  kit::UiTester& tester() { return tester_; }
  // Lets the twin's clock run on for `seconds`, so what slides or fades in stands where it stops.
  void runFor(double seconds) { tester_.runFor(seconds); }

  // The frame the twin shows, as PNG.
  kit::Data png() { return tester_.host().pngData(); }

  // The window point at the centre of the shown view with this text; throws when none shows it.
  kit::Point centreOfText(std::string_view text);
  // The window point at the centre of the first shown view of type T; throws when there is none.
  template <class T>
  kit::Point centreOf() {
    return centreOfView(tester_.find<T>().get());
  }

  // The window point at the centre of `view`, one of the twin's; throws for none.
  kit::Point centreOfView(const kit::View* view);
  // Where `view`, one of the twin's, stands in the window; throws for none.
  kit::Rect frameOfView(const kit::View* view);

 private:
  kit::UiTester tester_;
  std::shared_ptr<kit::ViewController> screen_;
};

}  // namespace e2e
