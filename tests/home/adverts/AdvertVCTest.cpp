/*
 * Tests how AdvertVC routes adverts, push codes and banner taps to screens. `route` builds a fresh
 * navigation stack with a plain root and runs one routing call on that root. It waits out the push
 * transition and returns the screen pushed on top, if there is one. Tab switches are caught
 * through TabBarViewNotification and kept as text in `tabs`. `expectOpened` then checks the pushed
 * screen against an `Expected` predicate and the tab list against the expected switch, with an
 * empty predicate or tab meaning nothing should happen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "feeds/circle/GroupDetailVC.h"
#include "feeds/circle/GroupHomeVC.h"
#include "feeds/grow/GrowViewController.h"
#include "home/adverts/AdvertVC.h"
#include "home/notices/NoticeListVC.h"
#include "home/records/MailboxListVC.h"
#include "home/records/TxlistVC.h"
#include "home/web/WebViewVC.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/NavigationController.h"
#include "schoolday/attendance/QDViewController.h"
#include "schoolday/attendance/QDdetailVC.h"
#include "schoolday/course/CourseVC.h"
#include "schoolday/live/LiveViewController.h"
#include "schoolday/menu/FoodViewController.h"
#include "schoolday/requests/QDInsteadListVC.h"
#include "schoolday/requests/QDleaveListVC.h"
#include "tests/support/ScreenTest.h"
#include "widgets/SXScrPageView.h"

namespace {

// What the router should have pushed; empty: nothing.
using Expected = std::function<bool(const kit::ViewController&)>;

// Matches by dynamic type first; the optional `inputs` predicate then checks the screen's
// settings, and when it is empty the type alone is enough.
template <class Screen>
Expected is(std::function<bool(const Screen&)> inputs = {}) {
  return [inputs](const kit::ViewController& pushed) {
    const auto* screen = dynamic_cast<const Screen*>(&pushed);
    return screen && (!inputs || inputs(*screen));
  };
}

// The web page must be in its web-address mode and hold the address as a kit::Value.
Expected webAddress(const std::string& address) {
  return is<WebViewVC>([address](const WebViewVC& page) {
    return page.flag() == WebViewVC::webAddress && page.obj() == kit::Value(address);
  });
}

Expected course(int flag) {
  return is<CourseVC>([flag](const CourseVC& screen) { return screen.flag() == flag; });
}

Expected circle(int flag) {
  return is<GroupHomeVC>([flag](const GroupHomeVC& screen) { return screen.flag() == flag; });
}

Expected circlePost(const std::string& id) {
  return is<GroupDetailVC>([id](const GroupDetailVC& screen) { return screen.groupID() == id; });
}

class AdvertVCTest : public test_support::ScreenTest {
 protected:
  AdvertVCTest() : ScreenTest("home-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
    // Each tab index is kept as text so one vector comparison can check the switches; the observer
    // is removed in tearDownScreens.
    kit::NotificationCenter::defaultCenter().addObserver(this, TabBarViewNotification,
                                                         [this](int index) { tabs.push_back(std::to_string(index)); });
  }
  void tearDownScreens() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    navigation.reset();
    asking.reset();
  }

  // A fresh stack whose root asks; `route` runs against it and the push settles.
  std::shared_ptr<kit::ViewController> route(const std::function<void(kit::ViewController&)>& route) {
    // A plain root screen means any push shows up as a second entry on the stack.
    asking = std::make_shared<kit::ViewController>();
    navigation = kit::NavigationController::withRootViewController(asking);
    tester->window().setRootContent(navigation);
    tester->settle();
    // Clearing here counts only the tab switches that this route makes.
    tabs.clear();
    route(*asking);
    // Advancing by the transition time lets the push finish, so the stack holds the new screen.
    advance(kit::ViewController::transitionDuration);
    const auto& stack = navigation->viewControllers();
    // Returns null when nothing was pushed past the root.
    return stack.size() > 1 ? stack.back() : nullptr;
  }

  void expectOpened(const std::shared_ptr<kit::ViewController>& pushed, const Expected& expected,
                    const std::string& tab = {}) {
    // An empty Expected means nothing may be pushed; an empty tab means no switch may be posted.
    if (expected) {
      ASSERT_TRUE(pushed);
      EXPECT_TRUE(expected(*pushed));
    } else {
      EXPECT_FALSE(pushed);
    }
    EXPECT_EQ(tabs, tab.empty() ? std::vector<std::string>{} : std::vector<std::string>{tab});
  }

  std::shared_ptr<kit::ViewController> asking;
  std::shared_ptr<kit::NavigationController> navigation;
  std::vector<std::string> tabs;
};

// Link type 1 opens a web page only for a full http or https address, in any letter case; other
// schemes, relative paths, an empty host or a space open nothing. Types 2 and 3 (even padded with
// spaces) only switch tabs. Types 4 to 11 push screens, and anything that is not a whole number in
// that range, a missing type or a row that is not a dictionary does nothing.
TEST_F(AdvertVCTest, EveryLinkTypeOpensItsScreenAndMalformedTypesNothing) {
  const struct {
    kit::Value advert;
    Expected expected;
    std::string tab;
  } cases[] = {
      {{{"link_type", "1"}, {"link_param", "https://127.0.0.1:9/a?b=1"}}, webAddress("https://127.0.0.1:9/a?b=1"), {}},
      {{{"link_type", 1}, {"link_param", "HTTP://127.0.0.1:9/"}}, webAddress("HTTP://127.0.0.1:9/"), {}},
      {{{"link_type", 1}, {"link_param", "javascript:alert(1)"}}, {}, {}},
      {{{"link_type", 1}, {"link_param", "file:///etc/passwd"}}, {}, {}},
      {{{"link_type", 1}, {"link_param", "/Html5/pages/a.html"}}, {}, {}},
      {{{"link_type", 1}, {"link_param", "http://"}}, {}, {}},
      {{{"link_type", 1}, {"link_param", "http://127.0.0.1:9/a b"}}, {}, {}},
      {{{"link_type", 1}}, {}, {}},
      {{{"link_type", "2"}}, {}, "1"},
      {{{"link_type", 2}}, {}, "1"},
      {{{"link_type", " 3 "}}, {}, "2"},
      {{{"link_type", 4}}, is<QDViewController>(), {}},
      {{{"link_type", 5}}, course(CourseVC::coursePage), {}},
      {{{"link_type", 6}}, is<FoodViewController>(), {}},
      {{{"link_type", 7}}, is<NoticeListVC>(), {}},
      {{{"link_type", 8}}, circle(GroupHomeVC::classCircle), {}},
      {{{"link_type", 9}}, is<LiveViewController>(), {}},
      {{{"link_type", "10"}}, is<MailboxListVC>(), {}},
      {{{"link_type", 11}}, is<TxlistVC>(), {}},
      {{{"link_type", 0}}, {}, {}},
      {{{"link_type", 12}}, {}, {}},
      {{{"link_type", -4}}, {}, {}},
      {{{"link_type", "4x"}}, {}, {}},
      {{{"link_type", 4.5}}, {}, {}},
      {{{"link_type", "99999999999999999999"}}, {}, {}},
      {{{"link_type", nullptr}}, {}, {}},
      {{{"link_param", "https://127.0.0.1:9/"}}, {}, {}},
      {kit::Value::array({4}), {}, {}},
  };
  for (const auto& c : cases) {
    // The dumped advert labels each failure with the case that caused it.
    SCOPED_TRACE(c.advert.dump());
    expectOpened(route([&](kit::ViewController& screen) { AdvertVC::gotoView(screen, c.advert); }), c.expected, c.tab);
  }
}

TEST_F(AdvertVCTest, EverySystemMessageCodeOpensItsScreenAndOthersNothing) {
  const kit::Value message{{"time", "2026-12-01 08:00:00"}, {"content", "<p>开学</p>"}};
  const struct {
    int code;
    kit::Value res;
    Expected expected;
  } cases[] = {
      {101, message, is<WebViewVC>([&](const WebViewVC& page) {
         // Code 101 passes the whole message as the page's object and uses a fixed title.
         return page.title() == "详情" && page.flag() == WebViewVC::systemMessage && page.obj() == message;
       })},
      {102, "https://127.0.0.1:9/news", webAddress("https://127.0.0.1:9/news")},
      {102, "javascript:alert(1)", {}},
      {102, 102, {}},
      {201, "", is<QDViewController>()},
      {201, " \n", is<QDViewController>()},
      {201, 20261201, is<QDViewController>()},
      {201, "2026-12-01", is<QDdetailVC>([](const QDdetailVC& day) { return day.mDate() == "2026-12-01"; })},
      {202, "", course(CourseVC::coursePage)},
      {203, "", course(CourseVC::workPage)},
      {204, "", is<FoodViewController>()},
      {205, "", circle(GroupHomeVC::classCircle)},
      {205, "42", circlePost("42")},
      {206, nullptr, circle(GroupHomeVC::schoolCircle)},
      {206, "43", circlePost("43")},
      {207, "", is<LiveViewController>()},
      {208, "12", is<MailboxListVC>()},
      {209, "", is<TxlistVC>()},
      {210, "", is<QDleaveListVC>()},
      {211, "", is<QDInsteadListVC>()},
      {212, "", is<NoticeListVC>()},
      {301, "", is<GrowViewController>()},
      {0, "", {}},
      {100, "", {}},
      {213, "", {}},
      {302, "", {}},
  };
  for (const auto& c : cases) {
    // Code 201 opens the attendance day only for a date text; an empty, blank or number res falls
    // back to the attendance screen. Codes 205 and 206 open a post for an id and the circle home
    // otherwise, and unlisted codes open nothing.
    SCOPED_TRACE(std::to_string(c.code) + " " + c.res.dump());
    expectOpened(route([&](kit::ViewController& screen) { AdvertVC::PushView(screen, c.code, c.res); }), c.expected);
  }
}

// Without a navigation controller nothing is pushed, but link type 3 still posts its switch to tab
// 2; none of the other calls here posts a tab switch.
TEST_F(AdvertVCTest, AScreenWithoutANavigationControllerOpensNothingButTabsStillSwitch) {
  auto alone = std::make_shared<kit::ViewController>();
  AdvertVC::gotoView(*alone, {{"link_type", 4}});
  AdvertVC::gotoView(*alone, {{"link_type", 1}, {"link_param", "https://127.0.0.1:9/"}});
  AdvertVC::PushView(*alone, 212, "");
  AdvertVC::gotoView(*alone, {{"link_type", 3}});
  EXPECT_FALSE(alone->navigationController());
  EXPECT_EQ(tabs, std::vector<std::string>{"2"});
}

TEST_F(AdvertVCTest, ABannerTapOpensItsAdvertWhileTheScreenLives) {
  const kit::Value adverts = kit::Value::array({{{"link_type", 6}}, {{"link_type", 7}}});
  // Index 1 picks the second advert, whose link type 7 opens the notice list; the indexes -1 and 2
  // fall outside the two adverts.
  expectOpened(route([&](kit::ViewController&) { AdvertVC::bannerTaps(asking, adverts)(1); }), is<NoticeListVC>());
  for (int index : {-1, 2}) {
    expectOpened(route([&](kit::ViewController&) { AdvertVC::bannerTaps(asking, adverts)(index); }), {});
  }
  const auto tap = AdvertVC::bannerTaps(std::make_shared<kit::ViewController>(), adverts);
  tap(0);  // the screen has gone: nothing to open it on
}

TEST_F(AdvertVCTest, TheSchoolDayBannersOpenTheirAdverts) {
  // Each school-day screen takes its banner adverts from this saved dictionary; the course
  // screen's entry has link type 11 and so opens the contacts list.
  FuncPublic::saveFile("mAdvertData",
                       kit::Value{{"food", kit::Value::array({{{"link_type", "7"}, {"pic", "a.jpg"}}})},
                                  {"cousre", kit::Value::array({{{"link_type", "11"}, {"pic", "b.jpg"}}})},
                                  {"sign", kit::Value::array({{{"link_type", 7}, {"pic", "c.jpg"}}})}}
                           .dump());
  const struct {
    std::function<std::shared_ptr<kit::ViewController>()> screen;
    Expected expected;
  } cases[] = {
      {[] { return std::make_shared<FoodViewController>(); }, is<NoticeListVC>()},
      {[] { return std::make_shared<CourseVC>(); }, is<TxlistVC>()},
      {[] { return std::make_shared<QDViewController>(); }, is<NoticeListVC>()},
  };
  for (const auto& c : cases) {
    std::shared_ptr<kit::ViewController> schedule;
    route([&](kit::ViewController&) {
      schedule = c.screen();
      // The schedule screen is pushed without animation, so its view exists when the banner is
      // searched for.
      navigation->pushViewController(schedule, false);
    });
    // The banner is found by searching the screen's view tree for an SXScrPageView.
    const auto banner = kit::findView<SXScrPageView>(*schedule->view());
    ASSERT_TRUE(banner && banner->clickBlock);
    banner->clickBlock(0);
    advance(kit::ViewController::transitionDuration);
    // Three screens are expected: the root, the schedule screen and the one the banner opened.
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_TRUE(c.expected(*navigation->topViewController()));
  }
}

}  // namespace
