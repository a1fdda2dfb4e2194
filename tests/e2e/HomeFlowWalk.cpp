#include "tests/e2e/HomeFlowWalk.h"

#include <filesystem>
#include <thread>

#include "app/frame/PmrNaviViewController.h"
#include "home/HomeViewController.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/View.h"
#include "kit/ui/photos/PhotoLibrary.h"
#include "tests/e2e/TwinLogin.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDevice = "parent";
constexpr const char* kDemoParent = "13800000001";
constexpr const char* kDelete = "删除";
// Long enough for a pushed screen or a sheet to slide in.
constexpr double kTwinAnimations = 1;

}  // namespace

void fillCameraRoll(const fs::path& home) {
  const fs::path roll = home / kit::PhotoLibrary::folderName;
  fs::create_directories(roll);
  for (const auto& picture : fs::directory_iterator(kit::Bundle::resourcePath() / "demo" / "photos")) {
    fs::copy_file(picture.path(), roll / picture.path().filename(), fs::copy_options::overwrite_existing);
  }
}

kit::Point HomeFlowWalk::segmentPoint(const kit::SegmentedControl& segments, int index) {
  const double width = segments.bounds().width() / segments.numberOfSegments();
  return segments.convertPointToView({(index + 0.5) * width, segments.bounds().height() / 2}, nullptr);
}

void HomeFlowWalk::SetUp() {
  AppWindowTest::SetUp();
  surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
  fillCameraRoll(sandbox_ / kDevice / "home");
  fillCameraRoll(kit::AppPaths::home());
  window_ = openWindow(kDevice);
  window_->moveTo(0, 0);
}

void HomeFlowWalk::TearDown() {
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
  ScreenTwin home(PmrNaviViewController::withRootViewController(std::make_shared<HomeViewController>()));
  step(home.centreOfText(tile), screenChange, tile + " opens its screen");
}

void HomeFlowWalk::step(kit::Point point, double share, const std::string& what) {
  const kit::Data before = window_->settledPng();
  window_->click(point);
  EXPECT_TRUE(changesFrom(*window_, before, share)) << what;
  std::this_thread::sleep_for(loadTime);
}

void HomeFlowWalk::stepBoth(ScreenTwin& twin, const kit::View& view, double share, const std::string& what) {
  const kit::Point point = twin.centreOfView(&view);
  EXPECT_TRUE(twin.tester().tap(view)) << what << " in the twin";
  twin.tester().runFor(kTwinAnimations);
  step(point, share, what);
}

void HomeFlowWalk::deleteAfterAsking(ScreenTwin& twin, kit::Point deleteButton, const std::function<void()>& ask,
                                     const std::string& screenshot) {
  ask();
  twin.tester().runFor(kTwinAnimations);
  const auto alert = twin.tester().find<kit::AlertView>();
  ASSERT_TRUE(alert) << "the twin asks before deleting";
  const auto confirm = kit::findViewWithText(*alert, kDelete);
  ASSERT_TRUE(confirm) << "the alert offers to delete";
  step(deleteButton, stepChange, "the delete asks first");
  window_->screenshot(screenshot);
  step(twin.centreOfView(confirm.get()), stepChange, "the record goes");
}

void HomeFlowWalk::send(const std::string& text, const std::string& what) {
  window_->type(text);
  const kit::Data before = window_->settledPng();
  window_->pressReturn();
  EXPECT_TRUE(changesFrom(*window_, before, stepChange)) << what;
  std::this_thread::sleep_for(loadTime);
}

void HomeFlowWalk::back() {
  const kit::Data before = window_->settledPng();
  window_->click(kBackButton);
  EXPECT_TRUE(changesFrom(*window_, before, screenChange)) << "the back button leads to the screen below";
  std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace e2e
