#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/PmrNaviViewController.h"
#include "chat/conversations/MsgCell.h"
#include "home/tab/HomeViewController.h"
#include "kit/ui/NavigationBar.h"
#include "schoolday/live/LiveCell.h"
#include "schoolday/live/LiveViewController.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WalkTest.h"

namespace e2e {
namespace {

// A desktop session ends a program with SIGTERM and kills it soon after; a sanitizer build on a
// busy machine needs a few seconds to end where a release build needs a fraction of one.
constexpr double kStopSeconds = 8;
constexpr const char* kStoreJournal = "Documents/mr_pomaru412.sqlite-wal";
// A tab chosen, a screen pushed or a camera set playing changes at least this share of the window.
constexpr double kStepChange = 0.02;

// The logged-in demo parent's application stopped by SIGTERM on the screens that keep work going
// while they show (the relay's poll, a chat's history, a feed's pictures, a playing camera).
class StopWalkTest : public WalkTest {
 protected:
  // The demo history gives the message tab a first conversation to open.
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }
};

TEST_F(StopWalkTest, SigtermEndsTheLoggedInApplicationCleanlyOnEveryScreen) {
  ASSERT_NO_FATAL_FAILURE(logIn(kDemoParent, "stop"));
  logInTwins();
  ScreenTwin home(PmrNaviViewController::withRootViewController(std::make_shared<HomeViewController>()));
  const kit::Point liveTile = home.centreOfText("监控直播");
  const kit::Point firstCamera(kScreenWidth / 2,
                               LiveViewController::listTopFor(kScreenWidth) + LiveCell::rowHeight / 2);
  const kit::Point firstConversation(kScreenWidth / 2, kit::NavigationBar::height + MsgCell::rowHeight / 2);

  struct Case {
    const char* screen;
    std::vector<kit::Point> clicks;
  };
  const std::vector<Case> cases = {
      {"home tab", {}},
      {"chat", {tabBarItem(kMessageTab), firstConversation}},
      {"growth feed", {tabBarItem(kGrowTab)}},
      {"live video", {liveTile, firstCamera}},
  };
  for (const auto& [screen, clicks] : cases) {
    SCOPED_TRACE(screen);
    for (const kit::Point point : clicks) step(point, kStepChange, std::string("on the way to the ") + screen);
    EXPECT_EQ(window_->terminate(kStopSeconds), 0) << window_->log();
    // A store closed on the way out has taken its journal back in.
    EXPECT_FALSE(std::filesystem::exists(windowHome() / kStoreJournal));
    ASSERT_NO_FATAL_FAILURE(reopen());
  }
}

}  // namespace
}  // namespace e2e
