/*
 * Screen tests for CourseVC, whose course page and task page are switched by a segmented control
 * in the navigation title. SetUp scripts a one-day week with a homework line for /Course/Lists,
 * and the task tests script /course/worklist pages built by taskPage. The tests cover the red dot
 * for task push records, deleting an answer while a refresh reorders the rows, a failed load-more,
 * and moving between cached weeks. switchTo() sets the segment and then calls segmentAction
 * itself, as a tap would.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/PushModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/TableView.h"
#include "schoolday/course/CourseModel.h"
#include "schoolday/course/CourseVC.h"
#include "schoolday/course/CourseWork.h"
#include "tests/support/ListReplies.h"
#include "tests/support/ScreenTest.h"

namespace {

using test_support::kRefused;

// Single-digit ids keep the built dates valid; a replay of "" means the task has no answer.
kit::Value task(int id, const kit::Value& replay = "") {
  return {{"id", std::to_string(id)},
          {"add_time", "2026-12-0" + std::to_string(id) + " 09:00:00"},
          {"date", "2026-12-0" + std::to_string(id)},
          {"content", "任务" + std::to_string(id)},
          {"teacher_name", "李老师"},
          {"piclist", kit::Value::array()},
          {"replay", replay}};
}

// Days with both half-days written out, so that a few of them fill more than the screen.
kit::Value courseDays(int count) {
  kit::Value days = kit::Value::array();
  for (int day = 0; day < count; ++day) {
    // Dates run "2026-12-20" upward, one per day.
    days.push_back({{"date", "2026-12-2" + std::to_string(day)},
                    {"shang", "儿歌《小星星》、数一数、认识颜色、户外游戏"},
                    {"xia", "手工折纸、绘本阅读、音乐律动"}});
  }
  return days;
}

kit::Value answer(const std::string& id) { return {{"id", id}, {"hand_content", "答" + id}, {"add_time", "t"}}; }

// isNext "1" makes the screen install a load-more footer; the refresh_time is sent back with the
// next page request.
kit::Value taskPage(std::vector<kit::Value> tasks, const std::string& isNext) {
  return {
      {"state", 200}, {"msg", "成功"}, {"data", kit::Value(tasks)}, {"refresh_time", "1765700000"}, {"isNext", isNext}};
}

class CourseVCTest : public test_support::ScreenTest {
 protected:
  CourseVCTest() : ScreenTest("course-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
    school->script(
        "/Course/Lists",
        {{"state", 200},
         {"data", kit::Value::array({{{"mon_date", "2026-12-14"},
                                      {"type", "0"},
                                      {"date", kit::Value::array({{{"date", "2026-12-14"},
                                                                   {"shang", "儿歌"},
                                                                   {"xia", ""},
                                                                   {"homework", {{"content", "数椅子"}}}}})}}})}});
  }
  void tearDownScreens() override {
    navigation.reset();
    screen.reset();
  }

  void open(int flag = CourseVC::coursePage) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    screen = std::make_shared<CourseVC>();
    screen->setFlag(flag);
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
  }

  void switchTo(int page) {
    auto segment = std::dynamic_pointer_cast<kit::SegmentedControl>(screen->navigationItem()->titleView());
    segment->setSelectedSegmentIndex(page);
    screen->segmentAction();
  }

  // Saves a task push record, which lights the red dot until the task page is switched to.
  static void addTaskMessage() {
    auto row = kit::Store::defaultStore().insert(PushModel::entity());
    row->setText("code", "203");
    row->setText("mr_user", "5");
    kit::Store::defaultStore().saveOrKeepPending();
  }

  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> pages;
    for (const auto& request : school->requests("/course/worklist")) pages.push_back(request.form.at("page"));
    return pages;
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<CourseVC> screen;
};

// The dot goes out, and the records are cleared, only when the task page is switched to; opening
// straight onto the task page leaves it lit.
TEST_F(CourseVCTest, TheCoursePageShowsTheWeekAndTheTaskPagePutsTheRedDotOut) {
  addTaskMessage();
  open(CourseVC::workPage);  // opened on the task page, the dot stays lit
  school->script("/course/worklist", taskPage({task(1)}, "0"));
  ASSERT_TRUE(waitForReplies());
  EXPECT_FALSE(screen->pushLabel()->isHidden());

  switchTo(CourseVC::coursePage);
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(school->requests("/Course/Lists").at(0).form.at("page"), "0");
  EXPECT_TRUE(tester->viewWithText("儿歌"));
  EXPECT_TRUE(tester->viewWithText("数椅子"));
  EXPECT_FALSE(screen->pushLabel()->isHidden());

  switchTo(CourseVC::workPage);
  EXPECT_TRUE(screen->pushLabel()->isHidden());
  EXPECT_EQ(PushModel::countByCode(CourseVC::workMessageCode), 0u);
}

// The alert opens for row 0, the answer of task 2, and a refresh then puts task 3 on top; the
// delete still sends a2 and clears the answer now at row 1, while task 1's answer at row 2 stays.
TEST_F(CourseVCTest, DeletingActsOnTheAnswerOfTheRowWhenTheAlertOpened) {
  school->script("/course/worklist", taskPage({task(2, answer("a2")), task(1, answer("a1"))}, "0"));
  school->script("/course/worklist", taskPage({task(3), task(2, answer("a2")), task(1, answer("a1"))}, "0"));
  school->script("/Course/delhand", {{"state", 200}, {"msg", "成功"}});
  open(CourseVC::workPage);
  ASSERT_TRUE(waitForReplies());

  screen->clickDelete(0);  // the answer of task 2
  screen->workPreData();   // a refresh moves task 2 down a row meanwhile
  ASSERT_TRUE(waitForReplies());
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "是否删除该数据？");
  ASSERT_TRUE(tester->tapText("删除"));
  ASSERT_TRUE(waitForReplies());
  tester->settle();

  ASSERT_EQ(school->requests("/Course/delhand").size(), 1u);
  EXPECT_EQ(school->requests("/Course/delhand")[0].form.at("hand_id"), "a2");
  const auto& rows = screen->wkDatalist();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[1].hasAnswer());
  EXPECT_TRUE(rows[2].hasAnswer());
  EXPECT_EQ(toastText(), "删除成功");
}

// The first page says there is more, so a footer is installed; after the refusal wkPage stays 0
// and the list keeps one row, so the retry asks for page 2 again.
TEST_F(CourseVCTest, AFailedLoadMoreLeavesThePageWhereItWas) {
  school->script("/course/worklist", taskPage({task(2)}, "1"));
  school->script("/course/worklist", kRefused);
  school->script("/course/worklist", taskPage({task(1)}, "0"));
  open(CourseVC::workPage);
  ASSERT_TRUE(waitForReplies());
  ASSERT_TRUE(kit::RefreshFooter::of(*screen->workTable()));

  screen->workNextData();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(screen->wkPage(), 0);
  EXPECT_EQ(screen->wkDatalist().size(), 1u);

  screen->workNextData();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
  // The refused request already carried the refresh_time from the first page.
  EXPECT_EQ(school->requests("/course/worklist")[1].form.at("refresh_time"), "1765700000");
  EXPECT_EQ(screen->wkDatalist().size(), 2u);
}

// Weeks 1 and 2 are put in the cache, and both network requests stall, so each week shows from the
// cache; after scrolling week 1 to its bottom, moving to week 2 lands at its top with cells
// showing.
TEST_F(CourseVCTest, AWeekButtonShowsTheOtherWeekFromItsTop) {
  open();
  ASSERT_TRUE(waitForReplies());
  CourseModel::saveCourseData(courseDays(7), 1, 0);
  CourseModel::saveCourseData(courseDays(5), 2, 0);
  school->script("/Course/Lists", test_support::ScriptedReply::stalled());
  school->script("/Course/Lists", test_support::ScriptedReply::stalled());
  ASSERT_TRUE(tester->tapText("下一周"));
  const auto& table = screen->courseTable();
  table->setContentOffset(table->maximumContentOffset());
  tester->settle();

  ASSERT_TRUE(tester->tapText("下一周"));
  tester->settle();
  EXPECT_EQ(screen->csPage(), 2);
  EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y);
  EXPECT_FALSE(table->visibleCells().empty());
}

}  // namespace
