/*
 * Drives the menu screen through a navigation stack against a scripted school fake. Each test
 * scripts replies for "/food/lists", pushes a FoodViewController with open() and waits for the
 * replies. It then checks what the table, title, spinner and the FoodModel cache show. The first
 * scripted reply is the one the opening request gets. emptyText reads the message label that
 * PmrRequest places in the table by tag.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/api/PmrRequest.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "schoolday/menu/FoodModel.h"
#include "schoolday/menu/FoodViewController.h"
#include "schoolday/week/WeekCache.h"
#include "tests/support/ScreenTest.h"

namespace {

// Days with every meal, so that a few of them fill more than the screen.
kit::Value fullMenuDays(int count) {
  // Each day gets its own date by appending its index: day 3 gives "2026-12-13", and day 10 gives
  // "2026-12-110".
  kit::Value days = kit::Value::array();
  for (int day = 0; day < count; ++day) {
    days.push_back({{"date", "2026-12-1" + std::to_string(day)},
                    {"zao", "小米粥、鸡蛋、花卷"},
                    {"zao_plus", "牛奶"},
                    {"wu", "米饭、清蒸鱼、炒青菜、番茄蛋汤"},
                    {"wu_plus", "苹果"},
                    {"wan", "鸡蛋面"}});
  }
  return days;
}

kit::Value menuWeek(const std::string& monday, const kit::Value& day) {
  // Wraps one day in a single week entry of type "0" with the given mon_date, inside a 200 reply
  // whose data is a one-entry array. monday is only a label here, so tests pass words such as
  // "first answered" to tell replies apart.
  kit::Value first = {{"mon_date", monday}, {"type", "0"}, {"date", kit::Value::array({day})}};
  return {{"state", 200}, {"msg", "成功"}, {"data", kit::Value::array({first})}};
}

class FoodViewControllerTest : public test_support::ScreenTest {
 protected:
  FoodViewControllerTest() : ScreenTest("food-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    // Every test needs a signed-in user with the store open, since the screen caches weeks through
    // FoodModel.
    signInWithStore();
  }
  void tearDownScreens() override {
    navigation.reset();
    screen.reset();
  }

  void open() {
    // A plain root controller goes first so the screen is pushed, animated, onto a stack.
    // Advancing by the transition duration ends the push before the test looks at the screen.
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    screen = std::make_shared<FoodViewController>();
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
  }

  std::string emptyText() const {
    // Returns "" when the table holds no message label, so tests can check both that the
    // empty-week message shows and that none does.
    const auto label =
        std::dynamic_pointer_cast<kit::Label>(screen->mTableView()->viewWithTag(PmrRequest::messageLabelTag));
    return label ? label->text() : "";
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<FoodViewController> screen;
};

TEST_F(FoodViewControllerTest, TwoQuickWeekStepsShowTheWeekNamedAndCacheEachUnderItsOwn) {
  school->script("/food/lists", menuWeek("this", {{"date", "2026-12-14"}, {"wan", "鸡蛋面"}}));
  school->script("/food/lists", menuWeek("first answered", {{"date", "d1"}, {"zao_plus", "牛奶"}}));
  school->script("/food/lists", menuWeek("second answered", {{"date", "d2"}, {"wu", "米饭"}}));
  open();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(screen->week().rows()[0].value("wan", ""), "鸡蛋面");
  EXPECT_EQ(screen->title(), "营养餐谱");

  // Two steps before either reply arrives move page from 0 to 1 to 2, with both requests in flight
  // at once.
  screen->clickNextweek();
  screen->clickNextweek();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  // Whichever request the fake answered first, each week holds the reply to its own request.
  std::map<std::string, std::string> dayOfPage;
  const auto requests = school->requests("/food/lists");
  ASSERT_EQ(requests.size(), 3u);
  // Maps each step's page form field to the day its reply carried. Two keys mean the two requests
  // named different pages.
  dayOfPage[requests[1].form.at("page")] = "d1";
  dayOfPage[requests[2].form.at("page")] = "d2";
  ASSERT_EQ(dayOfPage.size(), 2u);
  EXPECT_EQ(screen->page(), 2);
  // The week shown is page 2's, whichever of the two replies came last.
  EXPECT_EQ(screen->week().rows()[0].value("date", ""), dayOfPage["2"]);
  for (const long offset : {1L, 2L}) {
    // Each page's cache holds the day from its own request's reply, not from the later arrival.
    const auto cached = FoodModel::getFoodByPage(offset);
    ASSERT_TRUE(cached);
    EXPECT_EQ(CachedWeek::from(*cached).rows[0].value("date", ""), dayOfPage[std::to_string(offset)]);
  }
  EXPECT_EQ(emptyText(), "");
}

TEST_F(FoodViewControllerTest, MealsShowOnlyWhereTheDayHasThem) {
  school->script("/food/lists", menuWeek("m", {{"date", "2026-12-14"}, {"zao_plus", "牛奶"}}));
  open();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_TRUE(tester->viewWithText("早餐："));
  EXPECT_TRUE(tester->viewWithText("--"));
  EXPECT_TRUE(tester->viewWithText("牛奶"));
  EXPECT_FALSE(tester->viewWithText("午餐："));
  EXPECT_FALSE(tester->viewWithText("晚餐："));
}

TEST_F(FoodViewControllerTest, AnEmptyWeekSaysSoAndACachedWeekStillAsksUnderTheSpinner) {
  // A 200 reply with an empty data array shows the screen's empty-week message.
  school->script("/food/lists", {{"state", 200}, {"msg", "成功"}, {"data", kit::Value::array()}});
  open();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(emptyText(), FoodViewController::emptyText);

  // Page 1 is cached before the step and its request is stalled, so only the cache can fill the
  // table. The empty message goes away while the spinner stays up for the pending request.
  FoodModel::saveFoodData(kit::Value::array({{{"date", "2026-12-21"}, {"wan", "面条"}}}), 1, 0);
  school->script("/food/lists", test_support::ScriptedReply::stalled());
  screen->clickNextweek();
  EXPECT_EQ(screen->week().rows()[0].value("wan", ""), "面条");  // the cached week at once
  EXPECT_EQ(emptyText(), "");
  EXPECT_TRUE(isHudShowing());
}

TEST_F(FoodViewControllerTest, AWeekButtonShowsTheOtherWeekFromItsTop) {
  // Seven full days make the table taller than the screen, so it can be scrolled to its end before
  // the step.
  const kit::Value longWeek = {{"mon_date", "2026-12-14"}, {"type", "0"}, {"date", fullMenuDays(7)}};
  school->script("/food/lists", {{"state", 200}, {"msg", "成功"}, {"data", kit::Value::array({longWeek})}});
  open();
  ASSERT_TRUE(waitForReplies());
  // Page 1 gets a five-day cached copy and a stalled request, so the week shown after the tap
  // comes from the cache.
  FoodModel::saveFoodData(fullMenuDays(5), 1, 0);
  school->script("/food/lists", test_support::ScriptedReply::stalled());
  const auto& table = screen->mTableView();
  table->setContentOffset(table->maximumContentOffset());
  tester->settle();

  ASSERT_TRUE(tester->tapText("下一周"));
  tester->settle();
  EXPECT_EQ(screen->page(), 1);
  // After the button, the table sits at its top offset and still draws cells.
  EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y);
  EXPECT_FALSE(table->visibleCells().empty());
}

}  // namespace
