/*
 * Carries the shared steps of the home-grid walks. SetUp starts the twin surroundings, fills two
 * camera rolls and opens the parent's window. Each step clicks the window and waits for it to
 * change. Twin screens built in-process only say where to click, while the window does the real
 * work. logInAndOpen shares the window's login with the twins before tilePoint builds its home
 * twin.
 */
#include "tests/e2e/HomeFlowWalk.h"

#include <filesystem>

#include "app/frame/PmrNaviViewController.h"
#include "home/tab/HomeViewController.h"
#include "kit/foundation/AppPaths.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/View.h"
#include "tests/e2e/CameraRoll.h"
#include "tests/e2e/TwinLogin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"

namespace e2e {

namespace {

constexpr const char* kDevice = "parent";
constexpr const char* kDemoParent = "13800000001";
constexpr const char* kDelete = "删除";

}  // namespace

kit::Point HomeFlowWalk::segmentPoint(const kit::SegmentedControl& segments, int index) {
  // Segments share the width evenly: with 3 segments over 300 points, index 1 lands at x = 150,
  // then is converted out of the control with no target view.
  const double width = segments.bounds().width() / segments.numberOfSegments();
  return segments.convertPointToView({(index + 0.5) * width, segments.bounds().height() / 2}, nullptr);
}

void HomeFlowWalk::SetUp() {
  AppWindowTest::SetUp();
  surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
  // Both homes get pictures, the window's sandbox and the process's own, so the window and the
  // twins each find the demo photos.
  fillCameraRoll(sandbox_ / kDevice / "home");
  fillCameraRoll(kit::AppPaths::home());
  window_ = openWindow(kDevice);
  window_->moveTo(0, 0);
}

void HomeFlowWalk::TearDown() {
  // The window may already be gone; a close that returns anything but 0 fails the test.
  if (window_) {
    EXPECT_EQ(window_->close(), 0);
  }
  window_.reset();
  surroundings_.reset();
  AppWindowTest::TearDown();
}

void HomeFlowWalk::logInAndOpen(const std::string& walk, const std::string& tile) {
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, kDemoParent, walk + "-login", std::nullopt));
  shareLoginWithTwins(sandbox_ / kDevice / "home", sandbox_ / kDevice / "keychain.json");
  openTile(tile);
}

void HomeFlowWalk::openTile(const std::string& tile) {
  step(tilePoint(tile), kScreenChange, tile + " opens its screen");
}

kit::Point HomeFlowWalk::tilePoint(const std::string& tile) {
  ScreenTwin home(PmrNaviViewController::withRootViewController(std::make_shared<HomeViewController>()));
  return home.centreOfText(tile);
}

void HomeFlowWalk::step(kit::Point point, double share, const std::string& what) {
  e2e::step(*window_, point, share, what);
}

void HomeFlowWalk::stepBoth(ScreenTwin& twin, const kit::View& view, double share, const std::string& what) {
  e2e::stepBoth(*window_, twin, view, share, what);
}

void HomeFlowWalk::deleteAfterAsking(ScreenTwin& twin, kit::Point deleteButton, const std::function<void()>& ask,
                                     const std::string& screenshot) {
  ask();
  // The alert animates in, so the twin must run its animations before the alert can be found.
  twin.tester().runFor(kTwinAnimations);
  const auto alert = twin.tester().find<kit::AlertView>();
  ASSERT_TRUE(alert) << "the twin asks before deleting";
  const auto confirm = kit::findViewWithText(*alert, kDelete);
  ASSERT_TRUE(confirm) << "the alert offers to delete";
  // Only the window deletes; the twin's confirm button only gives the point to click.
  step(deleteButton, stepChange, "the delete asks first");
  window_->screenshot(screenshot);
  step(twin.centreOfView(confirm.get()), stepChange, "the record goes");
}

void HomeFlowWalk::send(const std::string& text, const std::string& what) {
  window_->type(text);
  stepByReturn(*window_, stepChange, what);
}

void HomeFlowWalk::back() {
  // The screen is captured before the click, so changesFrom measures against the screen being
  // left.
  const kit::Data before = window_->settledPng();
  window_->click(kBackButton);
  EXPECT_TRUE(changesFrom(*window_, before, kScreenChange)) << "the back button leads to the screen below";
  window_->waitUntilQuiet();
}

}  // namespace e2e
