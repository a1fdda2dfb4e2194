#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/conversations/MsgListVC.h"
#include "home/notices/PushListVC.h"
#include "home/notices/PushRow.h"
#include "home/tab/HomeViewController.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "services/messaging/Conversation.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/MessagingDevice.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkTest.h"

namespace e2e {
namespace {

// A tap that opens nothing leaves all but this share of the window as it was (a row's highlight).
constexpr double kNoChange = 0.02;
// How long the twin's device waits for the relay to hand it what the window received.
constexpr double kRelaySeconds = 30;
// The relay hands a mailbox over in one go; this leaves time for a second round.
constexpr double kRelayGrace = 2;
// A row showing this much of itself can be tapped.
constexpr double kTappableHeight = 44;
// The code of a message that links to a web page, and how the service logs serving the demo's.
constexpr int kWebPageCode = 102;
constexpr const char* kDemoPageServed = "GET /Html5/Mobilev4/download 200";
// Time for the web viewer to ask for its page.
constexpr double kPageSeconds = 10;
// The food screen's banner, just below the navigation bar.
constexpr kit::Point kFoodBanner(kScreenWidth / 2, kit::NavigationBar::height + 50);

// The demo parent opens every demo system message that names a screen, from the lists of the
// message tab's system channels, and an advert from a banner.
class RouterWalkTest : public WalkTest {
 protected:
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }

  // Logs in, opens the message tab and the channel `title` (of `chatter`), and taps each of its
  // messages: those that name a screen open it, the others nothing.
  void walkChannel(const std::string& chatter, const std::string& title) {
    const std::string walk = "router-" + chatter;
    ASSERT_NO_FATAL_FAILURE(logIn(kDemoParent, walk));
    step(tabBarItem(kMessageTab), kScreenChange, "the message tab opens");

    // The twins list what a second device of the same user received: the same messages, in the
    // same order.
    const auto device = messagingDevice(demoUser(kDemoParent));
    const auto messaging = device->messaging();
    ASSERT_TRUE(kit::RunLoop::main().runUntil(
        [&] { return messaging->conversation(chatter, services::ChatType::single, false) != nullptr; }, kRelaySeconds))
        << "the relay hands the twin the channel " << chatter;
    kit::RunLoop::main().runUntil([] { return false; }, kRelayGrace);
    {
      ScreenTwin conversations(navigated(std::make_shared<MsgListVC>(messaging)));
      step(conversations.centreOfText(title), kScreenChange, title + " opens its list");
    }
    window_->screenshot(walk + "-0-list");

    const auto list = std::make_shared<PushListVC>(messaging);
    list->setChatter(chatter);
    ScreenTwin twin(navigated(list));
    std::set<std::size_t> walked;
    tapShownRows(*list, walk, walked);
    // The rest stand below: a long drag ends at the bottom of the list, wherever it would coast.
    auto& table = *list->mTableView();
    window_->drag({kScreenWidth / 2, kScreenHeight - 80}, {kScreenWidth / 2, kit::NavigationBar::height + 20}, 0.2);
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    window_->screenshot(walk + "-9-bottom");
    tapShownRows(*list, walk, walked);
    EXPECT_EQ(walked.size(), list->datalist().size()) << "every message was in sight once";
  }

  bool serviceLogHas(const std::string& text) const {
    std::ifstream in(school_->logPath());
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return log.find(text) != std::string::npos;
  }

  // Taps the rows of `list` (a twin of the window's) that show enough of themselves and were not
  // tapped yet, each in the middle of what shows.
  void tapShownRows(PushListVC& list, const std::string& walk, std::set<std::size_t>& walked) {
    auto& table = *list.mTableView();
    const double top = table.contentOffset().y;
    const double bottom = top + table.bounds().height();
    for (std::size_t row = 0; row < list.datalist().size(); ++row) {
      const kit::Rect rect = table.rectForRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(row), 0));
      const double shownTop = std::max(rect.minY(), top);
      const double shownBottom = std::min(rect.maxY(), bottom);
      if (walked.contains(row) || shownBottom - shownTop < kTappableHeight) continue;
      walked.insert(row);
      const int code = list.datalist()[row].code();
      const kit::Point centre = table.convertPointToView({rect.midX(), (shownTop + shownBottom) / 2}, nullptr);
      if (code <= PushRow::kLastPlainCode) {
        const kit::Data before = window_->settledPng();
        window_->click(centre);
        EXPECT_LT(changeIn(before, kWholeScreen), kNoChange) << "code " << code << " opens nothing";
        continue;
      }
      step(centre, kScreenChange, "code " + std::to_string(code) + " opens its screen");
      if (code == kWebPageCode) {
        EXPECT_TRUE(eventually([&] { return serviceLogHas(kDemoPageServed); }, kPageSeconds))
            << "the page comes from the port the service listens on";
      }
      window_->screenshot(walk + "-" + std::to_string(code));
      back();
    }
  }
};

TEST_F(RouterWalkTest, TheSystemChannelOpensItsPages) { walkChannel("admin", "系统消息"); }

TEST_F(RouterWalkTest, EveryCodeOfTheSchoolChannelOpensItsScreen) { walkChannel("kindergarten", "园区消息"); }

TEST_F(RouterWalkTest, EveryCodeOfTheUserChannelOpensItsScreen) { walkChannel("user", "我的消息"); }

TEST_F(RouterWalkTest, TheFoodBannerOpensTheCoursesItsAdvertNames) {
  ASSERT_NO_FATAL_FAILURE(logIn(kDemoParent, "router-banner"));
  {
    // Logged in as the window is: a home tab without a login would ask for the profile.
    logInTwins();
    ScreenTwin home(navigated(std::make_shared<HomeViewController>()));
    step(home.centreOfText("营养餐谱"), kScreenChange, "the food screen opens");
  }
  window_->screenshot("router-banner-1-food");
  step(kFoodBanner, kScreenChange, "the banner's advert (link type 5) opens the courses");
  window_->screenshot("router-banner-2-courses");
}

}  // namespace
}  // namespace e2e
