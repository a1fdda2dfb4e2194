#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/gfx/Geometry.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/TwinSurroundings.h"

namespace kit {
class ViewController;
}

namespace e2e {

// The seed's demo parent.
inline constexpr const char* kDemoParent = "13800000001";
// `screen` at the root of a navigation stack, as a tab holds it.
std::shared_ptr<kit::ViewController> navigated(std::shared_ptr<kit::ViewController> screen);

// A walk through the screens of one logged-in demo account: the window on its "device", the
// twins' surroundings, and clicks that wait for what they open.
class WalkTest : public AppWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Logs `account` in through the window; `walk` names the login's screenshots.
  void logIn(const std::string& account, const std::string& walk);
  // The home folder of the window's device.
  std::filesystem::path windowHome() const;
  // Twins made after this read the window's login and ask the service for what the window shows.
  void logInTwins() const;
  // Clicks `point` and waits until the window changed by `share` and what it asked for arrived.
  void step(kit::Point point, double share, const std::string& what);
  // The back button, and time for the screen below to show again.
  void back();
  // Closes the window and opens it again on the same device, logged in still.
  void restart();
  // Opens the window again on the same device after its program ended, logged in still.
  void reopen();
  // The share of `area` in which the window now differs from `before`.
  double changeIn(const kit::Data& before, kit::Rect area);
  // Whether `area` of the window comes to differ from `before` in at least `share` of its pixels.
  bool comesToChange(const kit::Data& before, kit::Rect area, double share);

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<AppWindow> window_;
};

}  // namespace e2e
