/*
 * Drives QDViewController with scripted school replies, in the Asia/Shanghai zone and with a fixed
 * clock. openOn sets the clock to 10:00 on a day, pushes a fresh screen and waits for its replies.
 * The tests check the tile marks from /sign/lists and month steps by swipe and by call. They also
 * check what a day tap opens, the ranking layout and its failure text, and the month text the
 * card-log menu passes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/TimeZone.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "schoolday/attendance/QDViewController.h"
#include "schoolday/attendance/QDdetailVC.h"
#include "schoolday/attendance/QDlogsVC.h"
#include "schoolday/calendar/NimCalendarGridView.h"
#include "schoolday/calendar/NimCalendarTileView.h"
#include "schoolday/calendar/NimDraggableCalendarView.h"
#include "tests/schoolday/SchooldayScreenTest.h"
#include "widgets/PMRMenu.h"
#include "widgets/PMRMenuView.h"

namespace {

using schoolday_test::okReply;

kit::Value flags(const std::vector<kit::Value>& days) {
  kit::Value list = kit::Value::array();
  for (const auto& day : days) list.push_back(day);
  return list;
}

// Sex alternates between "1" and "2", and each name ends in its index, so a name ending in 9
// exists only when count is at least 10.
kit::Value ranking(int count) {
  kit::Value list = kit::Value::array();
  for (int index = 0; index < count; ++index) {
    list.push_back({{"name", "孩子" + std::to_string(index)}, {"headerpic", ""}, {"sex", index % 2 ? "2" : "1"}});
  }
  return list;
}

class QDViewControllerTest : public schoolday_test::SchooldayScreenTest {
 protected:
  void SetUp() override {
    kit::TimeZone::setDefaultId("Asia/Shanghai");
    SchooldayScreenTest::SetUp();
  }
  void TearDown() override {
    SchooldayScreenTest::TearDown();
    kit::TimeZone::setDefaultId({});
  }
  // The screen is reset before the base drops the navigation stack that also holds it.
  void tearDownScreens() override {
    screen.reset();
    SchooldayScreenTest::tearDownScreens();
  }

  void openOn(int year, int month, int day) {
    tester->clock().set(kit::Calendar().date({.year = year, .month = month, .day = day, .hour = 10}));
    screen = std::make_shared<QDViewController>();
    push(screen);
    ASSERT_TRUE(waitForReplies());
  }

  // Matches both day and selected month because calendarDays also holds days of neighbouring
  // months. An index into calendarDays is also an index into the grid's tiles. Returns null when
  // the day is not in the shown month.
  std::shared_ptr<NimCalendarTileView> tileOfDay(unsigned day) const {
    const auto& days = screen->calendarLogic()->calendarDays();
    const unsigned month = screen->calendarLogic()->selectedCalendarDay().month;
    for (std::size_t index = 0; index < days.size(); ++index) {
      if (days[index].day == day && days[index].month == month)
        return screen->calendarView()->gridView()->tiles()[index];
    }
    return nullptr;
  }

  std::shared_ptr<QDViewController> screen;
};

TEST_F(QDViewControllerTest, TheMonthShowsTheServersMarksFromOneRequest) {
  school->script(
      "/sign/lists",
      okReply(flags({{{"flag", "1"}}, {{"flag", "0"}}, kit::Value::object(), {{"flag", ""}}, {{"flag", 1}}})));
  school->script("/sign/ranklist", okReply(ranking(0)));
  openOn(2016, 3, 15);
  // The first request sends the clock's full date rather than a month.
  EXPECT_EQ(formValues("/sign/lists", "date"), std::vector<std::string>{"2016-03-15"});
  EXPECT_EQ(screen->monthLabel()->text(), "2016年03月");
  // Days 1 to 5 follow the five list entries: flag "1" and number 1 give fullMark, "0" gives
  // partialMark, and an empty object or empty flag gives absentMark. Days 10 and 15, past the list
  // but not after the clock's day, are absent. Day 16 stays blank.
  const std::vector<std::pair<unsigned, std::string>> marks{
      {1, QDViewController::fullMark},    {2, QDViewController::partialMark}, {3, NimCalendarLogic::absentMark},
      {4, NimCalendarLogic::absentMark},  {5, QDViewController::fullMark},  // a number flag reads as its text
      {10, NimCalendarLogic::absentMark}, {15, NimCalendarLogic::absentMark}, {16, ""}};
  for (const auto& [day, mark] : marks) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(tileOfDay(day));
    EXPECT_EQ(tileOfDay(day)->mark(), mark);
  }
  // March 2016 starts on a Tuesday and has 31 days, which fills five rows of tiles.
  EXPECT_DOUBLE_EQ(screen->calendarView()->gridView()->frame().height(), 5 * NimCalendarGridView::tileHeight);
}

TEST_F(QDViewControllerTest, SwipesStepTheMonthWithoutBlockingAndDropTheRepliesOfMonthsLeft) {
  // Replies are used in script order: one flag for the opening month, a stalled reply for
  // December, then two flags for the return to January. December shows absent marks at once and
  // without a HUD. The January reply later fills day 2.
  school->script("/sign/lists", okReply(flags({{{"flag", "1"}}})));
  school->script("/sign/lists", test_support::ScriptedReply::stalled());
  school->script("/sign/lists", okReply(flags({{{"flag", "0"}}, {{"flag", "0"}}})));
  school->script("/sign/ranklist", okReply(ranking(0)));
  openOn(2016, 1, 20);

  tester->dragAt({60, 200}, {300, 200}, 0.2);  // to the right over the calendar: the month before
  tester->settle();
  EXPECT_EQ(screen->monthLabel()->text(), "2015年12月");
  EXPECT_EQ(screen->mYear(), "2015-12");
  EXPECT_FALSE(isHudShowing());
  EXPECT_EQ(tileOfDay(1)->mark(), NimCalendarLogic::absentMark);  // at once, before any reply

  screen->goToNextMonth();
  ASSERT_TRUE(waitFor([&] { return requestCount("/sign/lists") == 3; }));
  ASSERT_TRUE(waitFor([&] { return screen->datalist() && screen->datalist()->size() == 2; }));
  EXPECT_EQ(screen->monthLabel()->text(), "2016年1月");
  // Stepped requests send year and month only, with the month unpadded, unlike the first full
  // date; the month label is unpadded too.
  EXPECT_EQ(formValues("/sign/lists", "date"), (std::vector<std::string>{"2016-01-20", "2015-12", "2016-1"}));
  EXPECT_EQ(tileOfDay(2)->mark(), QDViewController::partialMark);
}

TEST_F(QDViewControllerTest, ADayWithARecordOpensItsDetailAndAnEmptyOneDoesNothing) {
  school->script("/sign/lists", okReply(flags({{{"flag", "1"}}, kit::Value::object()})));
  school->script("/sign/ranklist", okReply(ranking(0)));
  school->script("/sign/detail", okReply(kit::Value::object()));
  openOn(2016, 3, 15);

  // Day 2's empty object has no record, so tapping it leaves the calendar on top.
  ASSERT_TRUE(tester->tap(*tileOfDay(2)));
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->topViewController(), screen);

  ASSERT_TRUE(tester->tap(*tileOfDay(1)));
  advance(kit::ViewController::transitionDuration);
  const auto detail = std::dynamic_pointer_cast<QDdetailVC>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mDate(), "2016-03-01");
}

TEST_F(QDViewControllerTest, TheRankingGivesMedalsToTheFirstThreeAndARowToTheRest) {
  school->script("/sign/lists", okReply(kit::Value::array()));
  school->script("/sign/ranklist", okReply(ranking(3)));
  school->script("/sign/ranklist", okReply(ranking(10)));
  // The two /sign/ranklist replies are used in order, 3 children and then 10, one per opening of
  // the screen with a pop in between.
  for (const int count : {3, 10}) {
    SCOPED_TRACE(count);
    openOn(2016, 3, 15);
    const auto& rank = screen->rankView();
    // One cell each, and a line under the medals when a row follows.
    EXPECT_EQ(rank->subviews().size(), static_cast<std::size_t>(count == 3 ? 3 : 11));
    EXPECT_TRUE(tester->viewWithText("孩子0"));
    EXPECT_EQ(tester->viewWithText("孩子9") != nullptr, count == 10);
    // With 375 as the width, side is (375 - 120) / 3 = 85. The content should end side + 20 below
    // the ranking's top, plus 80 when rows follow the medals.
    const double side = (375.0 - 120) / 3;
    EXPECT_NEAR(screen->mScrollView()->contentSize().height, rank->frame().y() + side + 20 + (count == 10 ? 80 : 0),
                0.01);
    navigation->popViewController(false);
    tester->settle();
  }
}

TEST_F(QDViewControllerTest, AFailedRankingSaysWhyInsideItsArea) {
  school->script("/sign/lists", okReply(kit::Value::array()));
  school->script("/sign/ranklist", schoolday_test::kRefused);
  openOn(2016, 3, 15);
  const auto label = std::dynamic_pointer_cast<kit::Label>(screen->rankView()->viewWithTag(50));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "服务器忙");
}

TEST_F(QDViewControllerTest, TheCardLogGetsTheDateTextOfTheShownMonth) {
  school->script("/sign/lists", okReply(kit::Value::array()));
  school->script("/sign/ranklist", okReply(ranking(0)));
  school->script("/sign/logs", okReply(kit::Value::array()));
  openOn(2016, 3, 15);
  // Stepping back to February before opening the menu checks that the card log gets the shown
  // month, not the clock's.
  screen->goToPreviousMonth();
  ASSERT_TRUE(waitForReplies());
  screen->clickShowMore();
  advance(PMRMenuView::animationSeconds);
  const auto menu = PMRMenu::sharedMenu().menuView();
  ASSERT_TRUE(menu);
  const auto rows = kit::findViews<kit::Button>(*menu->contentView());  // a row's button covers its label
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_TRUE(tester->tap(*rows[2]));
  advance(kit::ViewController::transitionDuration);
  ASSERT_TRUE(waitForReplies());
  const auto logs = std::dynamic_pointer_cast<QDlogsVC>(navigation->topViewController());
  ASSERT_TRUE(logs);
  // The month text is unpadded, like the stepped /sign/lists requests.
  EXPECT_EQ(logs->mDate(), "2016-2");
}

}  // namespace
