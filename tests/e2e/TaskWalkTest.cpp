#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/PmrNaviViewController.h"
#include "core/api/PmrRequest.h"
#include "core/http/TrellHTTPRequest.h"
#include "kit/foundation/Clock.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/TableView.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "schoolday/course/CourseAddWorkVC.h"
#include "schoolday/course/CourseVC.h"
#include "schoolday/course/CourseWork.h"
#include "schoolday/menu/FoodViewController.h"
#include "schoolday/week/WeekDays.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WindowPixels.h"
#include "widgets/XMTextView.h"

namespace e2e {
namespace {

constexpr const char* kWriteAnswer = "写作业";
constexpr const char* kFromLibrary = "从相册选择";
constexpr const char* kSubmit = "提交";
constexpr const char* kAnswer = "We found three vegetables";
constexpr std::size_t kPhotos = 2;
constexpr const char* kLastWeek = "上一周";
constexpr const char* kThisWeek = "本周";
constexpr const char* kNextWeek = "下一周";
// The twins show no pictures from the service, and their clock stands on another day, so a
// schedule is compared with its twin by the line that names its week: the first day's date, or
// the Monday over a week of pictures, in a strip across the top of the rows without the corner
// ribbon that marks today. Another week's line differs in its digits.
constexpr double kDateLineHeight = 48;
constexpr double kRibbonWidth = 75;
// The share of the strip two renderings of one text may differ in; another date differs in more.
constexpr double kSameDateLine = 0.002;
// Time for a week's reply to reach the window.
constexpr double kWeekLoad = 15;

// Whether every request a twin sent was answered: a week shown from the twin's cache is dated by
// the twin's clock until the service's reply names it.
bool allAnswered() { return TrellHTTPRequest::runningRequestCount() == 0; }

// The strip of a twin's schedule table (courses or menus) that names the week shown, below its
// header picture.
kit::Rect dateLine(ScreenTwin& twin, const kit::TableView& table) {
  const kit::Rect frame = twin.frameOfView(&table);
  const double header = table.tableHeaderView()->frame().height();
  // A point below the header, whose edge blends the picture into the line's first pixels.
  return {frame.minX(), std::ceil(frame.minY() + header) + 1, frame.width() - kRibbonWidth, kDateLineHeight};
}

// The share of the date line in which the window differs from the twin, once it came to show the
// same or the time ran out.
double dateLineDifference(AppWindow& window, ScreenTwin& twin, const kit::TableView& table) {
  const kit::Rect area = dateLine(twin, table);
  const WindowPixels expected(twin.png());
  double difference = 1;
  eventually(
      [&] {
        difference = WindowPixels(window.png()).differenceFrom(expected, area);
        return difference <= kSameDateLine;
      },
      kWeekLoad);
  return difference;
}

// A twin of the course page, stepped to the week the window should show.
struct CourseTwin {
  CourseTwin() : courses(std::make_shared<CourseVC>()) {
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(courses));
  }

  // Steps to the week `offset` as the week bar does, and lets its replies come.
  bool showWeek(long offset) {
    courses->clickToday();
    for (long step = 0; step < offset; ++step) courses->clickNextweek();
    for (long step = 0; step > offset; --step) courses->clickPreweek();
    auto& table = *courses->courseTable();
    const bool loaded = twin->waitFor(
        [&] {
          return allAnswered() &&
                 (!courses->courseWeek().rows().empty() || table.viewWithTag(PmrRequest::messageLabelTag));
        },
        kTwinLoad);
    twin->runFor(kTwinLayout);
    return loaded;
  }

  std::shared_ptr<CourseVC> courses;
  std::unique_ptr<ScreenTwin> twin;
};

// A twin of the course screen on its task page, once the tasks have come.
struct TaskTwin {
  TaskTwin() : courses(std::make_shared<CourseVC>()) {
    courses->setFlag(CourseVC::workPage);
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(courses));
    loaded = twin->waitFor([&] { return !courses->wkDatalist().empty(); }, kTwinLoad);
  }

  // The control in the title that switches between the courses and the tasks.
  std::shared_ptr<kit::SegmentedControl> segments() const {
    return std::dynamic_pointer_cast<kit::SegmentedControl>(courses->navigationItem()->titleView());
  }

  std::shared_ptr<CourseVC> courses;
  std::unique_ptr<ScreenTwin> twin;
  bool loaded = false;
};

class TaskWalkTest : public HomeFlowWalk {
 protected:
  // The demo system messages hold a new task, which lights the task page's red dot.
  std::vector<std::string> serviceOptions() const override { return {"--demo-messages"}; }

  // Clicks the week bar's buttons, each as soon as the last, and checks that the window comes to
  // show the week of the last: a late reply for a week passed on the way must not cover it.
  void stepWeeks(CourseTwin& weeks, std::initializer_list<const char*> buttons, long offset,
                 const std::string& screenshot) {
    for (const char* button : buttons) window_->click(weeks.twin->centreOfText(button));
    ASSERT_TRUE(weeks.showWeek(offset)) << "the twin shows the week " << offset;
    EXPECT_LE(dateLineDifference(*window_, *weeks.twin, *weeks.courses->courseTable()), kSameDateLine)
        << "the window names the week " << offset;
    window_->screenshot(screenshot);
  }
};

TEST_F(TaskWalkTest, TheWeekBarStepsQuicklyAndTheTaskPagePutsItsDotOut) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("task-week", "课程安排"));
  window_->screenshot("task-week-1-courses");

  {
    CourseTwin weeks;
    // One step at a time first, which also caches the weeks on either side ...
    ASSERT_NO_FATAL_FAILURE(stepWeeks(weeks, {kLastWeek}, -1, "task-week-2-last"));
    ASSERT_NO_FATAL_FAILURE(stepWeeks(weeks, {kNextWeek, kNextWeek}, 1, "task-week-3-next"));
    ASSERT_NO_FATAL_FAILURE(stepWeeks(weeks, {kThisWeek}, 0, "task-week-4-this"));
    // ... so that quick steps pass over cached weeks, which show at once, without the spinner
    // that would take the next clicks, while their requests go on.
    ASSERT_NO_FATAL_FAILURE(
        stepWeeks(weeks, {kNextWeek, kLastWeek, kLastWeek}, -1, "task-week-5-quickly-back-to-last"));
    ASSERT_NO_FATAL_FAILURE(stepWeeks(weeks, {kNextWeek, kNextWeek, kNextWeek}, 2, "task-week-6-quickly-on-to-empty"));
    ASSERT_NO_FATAL_FAILURE(stepWeeks(weeks, {kThisWeek}, 0, "task-week-7-this-again"));
  }

  {
    TaskTwin tasks;
    ASSERT_TRUE(tasks.loaded) << "the twin's task page loads";
    ScreenTwin& twin = *tasks.twin;
    const auto segments = tasks.segments();
    ASSERT_TRUE(segments) << "the course screen's title switches its pages";
    const kit::Rect dot = twin.frameOfView(tasks.courses->pushLabel().get());
    EXPECT_TRUE(eventually([&] { return WindowPixels(window_->png()).redShare(dot) > 0.3; }, kWeekLoad))
        << "the new task's message lights the red dot";
    step(segmentPoint(*segments, CourseVC::workPage), kScreenChange, "the task page shows");
    window_->screenshot("task-week-8-tasks");
    EXPECT_LT(WindowPixels(window_->settledPng()).redShare(dot), 0.05) << "the task page puts the red dot out";
  }

  back();
  openTile("营养餐谱");
  window_->screenshot("task-week-9-menu");
  const auto menu = std::make_shared<FoodViewController>();
  ScreenTwin menuTwin(PmrNaviViewController::withRootViewController(menu));
  ASSERT_TRUE(menuTwin.waitFor([&] { return allAnswered() && !menu->week().rows().empty(); }, kTwinLoad))
      << "the twin shows this week's meals";
  menuTwin.runFor(kTwinLayout);
  EXPECT_EQ(menu->week().rows().front().value("date", ""), WeekDays::weekMonDay(kit::SystemClock().now(), 0))
      << "the service's menu begins on this week's Monday";
  EXPECT_LE(dateLineDifference(*window_, menuTwin, *menu->mTableView()), kSameDateLine)
      << "the window shows this week's meals";
}

TEST_F(TaskWalkTest, AParentAnswersTheWeeksTaskWithTextAndPhotos) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("task", "课程安排"));
  window_->screenshot("task-1-courses");

  {
    TaskTwin tasks;
    ASSERT_TRUE(tasks.loaded) << "the twin's task page loads";
    ScreenTwin& twin = *tasks.twin;
    const auto segments = tasks.segments();
    ASSERT_TRUE(segments) << "the course screen's title switches its pages";
    step(segmentPoint(*segments, CourseVC::workPage), kScreenChange, "the task page shows");
    window_->screenshot("task-2-tasks");

    // This week's task was answered before; its answer goes first, to be written again.
    const CourseWork& answered = tasks.courses->wkDatalist().front();
    ASSERT_TRUE(answered.hasAnswer());
    const auto answerTime = twin.tester().viewWithText(answered.replay().value("add_time", ""));
    ASSERT_TRUE(answerTime) << "the answer shows its time";
    // The answer's delete button follows its time in the answer's box.
    const auto& removeButton = answerTime->superview()->subviews().at(1);
    ASSERT_NO_FATAL_FAILURE(deleteAfterAsking(
        twin, twin.centreOfView(removeButton.get()), [&] { tasks.courses->clickDelete(0); }, "task-3-delete-asked"));
    window_->screenshot("task-4-answer-deleted");
  }

  TaskTwin unanswered;
  ASSERT_TRUE(unanswered.loaded) << "the twin's task page loads again";
  ScreenTwin& twin = *unanswered.twin;
  ASSERT_TRUE(twin.waitFor([&] { return twin.tester().viewWithText(kWriteAnswer) != nullptr; }, kTwinLoad))
      << "the task waits for its answer again";
  stepBoth(twin, *twin.tester().viewWithText(kWriteAnswer), kScreenChange, "the answer form opens");
  window_->screenshot("task-5-form");
  const auto form =
      std::dynamic_pointer_cast<CourseAddWorkVC>(unanswered.courses->navigationController()->topViewController());
  ASSERT_TRUE(form) << "the twin shows the answer form";

  EXPECT_TRUE(twin.tester().tap(*form->txContent()));
  window_->click(twin.centreOfView(form->txContent().get()));
  twin.tester().type(kAnswer);
  window_->type(kAnswer);
  window_->screenshot("task-6-typed");

  // The add button follows the photos in the strip under the text.
  const auto& strip = form->txContent()->superview()->subviews().back();
  stepBoth(twin, *strip->subviews().back(), stepChange, "the add button offers the sources");
  window_->screenshot("task-7-sources");
  stepBoth(twin, *twin.tester().viewWithText(kFromLibrary), kScreenChange, "the camera roll opens");
  const auto grid = twin.tester().find<kit::PhotoGridView>();
  ASSERT_TRUE(grid && twin.waitFor([&] { return grid->pictures().size() >= kPhotos; }, kTwinLoad))
      << "the twin's camera roll shows the demo pictures";
  for (std::size_t photo = 0; photo < kPhotos; ++photo) {
    stepBoth(twin, *grid->tile(photo), stepChange, "a picture is picked");
  }
  window_->screenshot("task-8-picked");
  stepBoth(twin, *twin.tester().viewWithText("完成(" + std::to_string(kPhotos) + ")"), kScreenChange,
           "the picked photos join the answer");
  window_->screenshot("task-9-photos");

  step(twin.centreOfText(kSubmit), kScreenChange, "the answer is sent and the task page shows again");
  window_->screenshot("task-10-answered");

  TaskTwin answered;
  ASSERT_TRUE(answered.loaded);
  EXPECT_TRUE(answered.twin->waitFor([&] { return answered.twin->tester().viewWithText(kAnswer) != nullptr; }, 2))
      << "the service keeps the answer under its task";
}

}  // namespace
}  // namespace e2e
