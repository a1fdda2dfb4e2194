/*
 * Runs each walk on one device, kDevice, whose folders under the sandbox hold the window's login.
 * SetUp adds the twins' surroundings and then opens the window at the top left; TearDown closes
 * the window, expecting close to return 0, before it drops the surroundings, so the window goes
 * first.
 */
#include "tests/e2e/WalkTest.h"

#include <utility>

#include "app/frame/PmrNaviViewController.h"
#include "kit/ui/ViewController.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/TwinLogin.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr const char* kDevice = "walker";
// A control answers a click within this time.
constexpr double kChangeSeconds = 5;

}  // namespace

std::shared_ptr<kit::ViewController> navigated(std::shared_ptr<kit::ViewController> screen) {
  return PmrNaviViewController::withRootViewController(std::move(screen));
}

void WalkTest::SetUp() {
  AppWindowTest::SetUp();
  surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
  window_ = openWindow(kDevice);
  window_->moveTo(0, 0);
}

void WalkTest::TearDown() {
  // window_ is still null when the base SetUp stopped before the window was opened.
  if (window_) {
    EXPECT_EQ(window_->close(), 0);
  }
  window_.reset();
  surroundings_.reset();
  AppWindowTest::TearDown();
}

void WalkTest::logIn(const std::string& account, const std::string& walk) {
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, account, walk + "-login", std::nullopt));
}

std::filesystem::path WalkTest::windowHome() const { return sandbox_ / kDevice / "home"; }

void WalkTest::logInTwins() const {
  // The same home as windowHome, together with the keychain file kept beside it on the window's
  // device.
  shareLoginWithTwins(sandbox_ / kDevice / "home", sandbox_ / kDevice / "keychain.json");
}

void WalkTest::step(kit::Point point, double share, const std::string& what) {
  e2e::step(*window_, point, share, what);
}

void WalkTest::back() { goBack(*window_); }

void WalkTest::restart() {
  EXPECT_EQ(window_->close(), 0);
  reopen();
}

void WalkTest::reopen() {
  window_ = openWindow(kDevice);
  window_->moveTo(0, 0);
  ASSERT_TRUE(showsTabBar(*window_)) << "the stored login opens the tab shell again";
}

double WalkTest::changeIn(const kit::Data& before, kit::Rect area) {
  // Waits for the window to settle first; captures of different sizes count as wholly changed and
  // give 1.
  return WindowPixels(window_->settledPng()).differenceFrom(WindowPixels(before), area);
}

bool WalkTest::comesToChange(const kit::Data& before, kit::Rect area, double share) {
  // The earlier capture is decoded once, outside the poll, and each poll compares a fresh
  // unsettled capture until the share is reached or kChangeSeconds pass.
  const WindowPixels earlier(before);
  return eventually([&] { return WindowPixels(window_->png()).differenceFrom(earlier, area) >= share; },
                    kChangeSeconds);
}

}  // namespace e2e
