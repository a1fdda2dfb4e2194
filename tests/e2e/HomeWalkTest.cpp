#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/PmrNaviViewController.h"
#include "home/tab/HomeViewController.h"
#include "kit/foundation/Calendar.h"
#include "kit/foundation/Clock.h"
#include "kit/ui/NavigationBar.h"
#include "schoolday/attendance/QDViewController.h"
#include "schoolday/calendar/NimCalendarGridView.h"
#include "schoolday/calendar/NimDraggableCalendarView.h"
#include "schoolday/live/LiveCell.h"
#include "schoolday/live/LiveViewController.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinLogin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr const char* kDevice = "parent";
// A step inside a screen (a menu, a day's record) changes at least this share of it.
constexpr double kStepChange = 0.05;
// A grid tile reaches this far from its centre.
constexpr double kTileHalf = 50;
// How long a tile is held before it lifts to be dragged.
constexpr double kHoldToLift = 1.2;
// The middle of a list's first row below the navigation bar.
constexpr double kFirstRowMiddle = 48;

// Where today stands in the month grid of the attendance screen: weeks from Sunday, one row a
// week, worked out from the calendar rather than asked of the twin's tiles.
kit::Point todaysTile(const QDViewController& attendance) {
  const kit::Calendar calendar;
  const kit::Date now = kit::SystemClock().now();
  const int place = calendar.firstWeekdayOfMonth(now) - 1 + calendar.components(now).day - 1;
  const auto& grid = *attendance.calendarView()->gridView();
  const kit::Point origin = grid.convertPointToView({0, 0}, nullptr);
  return {origin.x + (place % 7 + 0.5) * grid.bounds().width() / 7,
          origin.y + (place / 7 + 0.5) * NimCalendarGridView::tileHeight};
}

// The demo parent, logged in through the window, walks the home tab: every tile with a screen
// opens it over demo data, and its back button leads home again.
class HomeWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
    window_ = openWindow(kDevice);
    window_->moveTo(0, 0);
  }
  void TearDown() override {
    if (window_) {
      EXPECT_EQ(window_->close(), 0);
    }
    window_.reset();
    home_.reset();
    surroundings_.reset();
    AppWindowTest::TearDown();
  }

  // The demo system messages light the grid's red dots (and may count as unread messages).
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }
  // `walk` names the login's screenshots, apart from those of the walks beside it.
  // The twins then share the window's login: a home tab without one would ask for the profile.
  void logIn(const std::string& walk) {
    ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, "13800000001", walk + "-login", std::nullopt));
    shareLoginWithTwins(sandbox_ / kDevice / "home", sandbox_ / kDevice / "keychain.json");
    home_ = std::make_unique<ScreenTwin>(
        PmrNaviViewController::withRootViewController(std::make_shared<HomeViewController>()));
  }

  // Clicks `point` and waits until the window changed by `share` and what it asked for arrived.
  void step(kit::Point point, double share, const std::string& what) { e2e::step(*window_, point, share, what); }
  void openTile(const std::string& tile) { step(home_->centreOfText(tile), kScreenChange, tile + " opens its screen"); }
  void back(const std::string& to) {
    if (to == "home") {
      window_->click(kBackButton);
      EXPECT_TRUE(showsTabBar(*window_)) << "the back button leads home";
    } else {
      goBack(*window_);
    }
  }

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<ScreenTwin> home_;
  std::unique_ptr<AppWindow> window_;
};

TEST_F(HomeWalkTest, EveryScreenOfTheGridOpensAndLeadsBack) {
  ASSERT_NO_FATAL_FAILURE(logIn("home"));
  window_->screenshot("home-0-grid");
  const std::vector<std::pair<std::string, std::string>> screens{
      {"安全接送", "attendance"}, {"园区圈子", "circles"},  {"课程安排", "courses"},
      {"营养餐谱", "menu"},       {"园区通知", "notices"},  {"园长信箱", "mailbox"},
      {"定时提醒", "reminders"},  {"儿童乐园", "playland"}, {"监控直播", "live"},
  };
  int shot = 1;
  for (const auto& [tile, name] : screens) {
    openTile(tile);
    window_->screenshot("home-" + std::to_string(shot++) + "-" + name);
    back("home");
  }
}

TEST_F(HomeWalkTest, ANoticeReadClearsItsDotAndADraggedOrderSurvivesARestart) {
  ASSERT_NO_FATAL_FAILURE(logIn("home-order"));
  window_->screenshot("home-dots-1-lit");
  openTile("园区通知");
  step({kScreenWidth / 2, kit::NavigationBar::height + kFirstRowMiddle}, kScreenChange, "the newest notice opens");
  window_->screenshot("home-dots-2-notice");
  back("notices");
  window_->screenshot("home-dots-3-read");
  back("home");
  window_->screenshot("home-dots-4-cleared");

  // 定时提醒, held and dragged onto the first tile, takes its place.
  const kit::Point first = home_->centreOfText("安全接送");
  const kit::Rect firstTile(first.x - kTileHalf, first.y - kTileHalf, 2 * kTileHalf, 2 * kTileHalf);
  const kit::Data before = window_->settledPng();
  dragAndWait(*window_, home_->centreOfText("定时提醒"), first, kHoldToLift);
  const kit::Data dragged = window_->settledPng();
  EXPECT_GT(WindowPixels(dragged).differenceFrom(WindowPixels(before), firstTile), kStepChange)
      << "another tile stands first";
  window_->screenshot("home-order-1-dragged");

  EXPECT_EQ(window_->close(), 0);
  window_ = openWindow(kDevice);
  window_->moveTo(0, 0);
  ASSERT_TRUE(showsTabBar(*window_)) << "the stored login opens the tab shell again";
  window_->waitUntilQuiet();
  window_->screenshot("home-order-2-restarted");
  EXPECT_LT(WindowPixels(window_->settledPng()).differenceFrom(WindowPixels(dragged), firstTile), kStepChange)
      << "the dragged order survives the restart";
}

TEST_F(HomeWalkTest, AttendanceShowsTodaysRecordAndEveryMenuScreen) {
  ASSERT_NO_FATAL_FAILURE(logIn("attendance"));
  openTile("安全接送");
  window_->screenshot("attendance-1-month");

  // Where the month's days and the menu's items stand, from a twin of the screen.
  const auto attendance = std::make_shared<QDViewController>();
  ScreenTwin twin(PmrNaviViewController::withRootViewController(attendance));
  step(todaysTile(*attendance), kScreenChange, "today's record opens");
  window_->screenshot("attendance-2-today");
  back("attendance");

  attendance->clickShowMore();
  ASSERT_TRUE(twin.waitForText(" 我要请假")) << "the twin's menu opens";
  const std::vector<std::pair<std::string, std::string>> items{
      {" 我要请假", "leave"}, {" 代接报备", "pickup"}, {" 刷卡记录", "cardlog"}};
  int shot = 3;
  for (const auto& [item, name] : items) {
    step(kRightButton, kStepChange, "the menu opens");
    if (shot == 3) window_->screenshot("attendance-3-menu"), ++shot;
    step(twin.centreOfText(item), kScreenChange, item + " opens its screen");
    window_->screenshot("attendance-" + std::to_string(shot++) + "-" + name);
    back("attendance");
  }
  back("home");
}

TEST_F(HomeWalkTest, TheLiveScreenPlaysAnOpenCameraAndExplainsAClosedOne) {
  ASSERT_NO_FATAL_FAILURE(logIn("live"));
  openTile("监控直播");
  window_->screenshot("live-1-cameras");
  const double listTop = LiveViewController::listTopFor(kScreenWidth);
  const auto row = [&](int index) {
    return kit::Point(kScreenWidth / 2, listTop + LiveCell::rowHeight * (index + 0.5));
  };
  step(row(0), kStepChange, "the classroom camera plays");
  window_->screenshot("live-2-playing");
  step(row(2), kStepChange, "the closed camera says why");
  window_->screenshot("live-3-closed");
  back("home");
}

}  // namespace
}  // namespace e2e
