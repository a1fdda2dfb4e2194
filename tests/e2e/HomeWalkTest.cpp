#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/frame/PmrNaviViewController.h"
#include "core/context/Settings.h"
#include "home/HomeViewController.h"
#include "kit/data/Store.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/ScreenTwin.h"

namespace e2e {
namespace {

// A pushed screen covers at least this share of the home tab.
constexpr double kScreenChange = 0.2;
// Time for a screen's requests and pictures to arrive before it is photographed.
constexpr auto kLoadTime = std::chrono::milliseconds(2500);

// What a twin of the home tab reads while it lays out: the service's settings and a store of its own.
class HomeTwinSurroundings {
 public:
  HomeTwinSurroundings(const std::filesystem::path& config, const std::filesystem::path& store) {
    auto settings = Settings::load(config.string());
    if (!settings) throw std::runtime_error("the service's settings do not load: " + settings.error().description);
    Settings::setShared(std::move(*settings));
    if (!kit::Store::setUp(store.string())) throw std::runtime_error("no store for the home twin");
  }
  ~HomeTwinSurroundings() { kit::Store::cleanUp(); }
  HomeTwinSurroundings(const HomeTwinSurroundings&) = delete;
  HomeTwinSurroundings& operator=(const HomeTwinSurroundings&) = delete;
};

// The demo parent walks the home tab's grid: every tile with a screen opens it over demo data,
// and its back button leads home again.
class HomeWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<HomeTwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
    home_ = std::make_unique<ScreenTwin>(
        PmrNaviViewController::withRootViewController(std::make_shared<HomeViewController>()));
  }
  void TearDown() override {
    home_.reset();
    surroundings_.reset();
    AppWindowTest::TearDown();
  }

  // Opens `tile`, shows what it opened as screenshot "home-<step>-<name>", and goes back home.
  void openAndReturn(AppWindow& window, const std::string& tile, const std::string& name, int step) {
    const kit::Data homePng = window.settledPng();
    window.click(home_->centreOfText(tile));
    EXPECT_TRUE(changesFrom(window, homePng, kScreenChange)) << tile << " opens a screen of its own";
    std::this_thread::sleep_for(kLoadTime);
    window.screenshot("home-" + std::to_string(step) + "-" + name);
    window.click(kBackButton);
    EXPECT_TRUE(showsTabBar(window, false)) << "the back button of " << tile << " leads home";
  }

  std::unique_ptr<HomeTwinSurroundings> surroundings_;
  std::unique_ptr<ScreenTwin> home_;
};

TEST_F(HomeWalkTest, TheParentOpensEveryScreenOfTheGridAndComesBack) {
  auto window = openWindow("parent");
  window->moveTo(0, 0);
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window, "13800000001", "home-parent"));
  window->screenshot("home-0-grid");

  const std::vector<std::pair<std::string, std::string>> pushed{
      {"安全接送", "attendance"}, {"园区圈子", "circles"}, {"课程安排", "courses"},
      {"营养餐谱", "menu"},       {"园区通知", "notices"}, {"园长信箱", "mailbox"},
      {"定时提醒", "reminders"},  {"儿童乐园", "playland"},
  };
  int step = 1;
  for (const auto& [tile, name] : pushed) openAndReturn(*window, tile, name, step++);

  // The live screen comes up over the tab shell, which it covers whole, and its back button closes it.
  const kit::Data homePng = window->settledPng();
  window->click(home_->centreOfText("监控直播"));
  EXPECT_TRUE(changesFrom(*window, homePng, kScreenChange)) << "监控直播 covers the tab shell";
  std::this_thread::sleep_for(kLoadTime);
  window->screenshot("home-" + std::to_string(step) + "-live");
  window->click(kBackButton);
  EXPECT_TRUE(showsTabBar(*window, false)) << "the live screen's back button leads home";
  EXPECT_EQ(window->close(), 0);
}

}  // namespace
}  // namespace e2e
