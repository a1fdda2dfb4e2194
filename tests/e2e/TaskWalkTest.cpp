#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "schoolday/CourseAddWorkVC.h"
#include "schoolday/CourseVC.h"
#include "schoolday/CourseWork.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "widgets/XMTextView.h"

namespace e2e {
namespace {

constexpr double kTwinLoad = 10;
constexpr const char* kWriteAnswer = "写作业";
constexpr const char* kFromLibrary = "从相册选择";
constexpr const char* kSubmit = "提交";
constexpr const char* kAnswer = "We found three vegetables";
constexpr std::size_t kPhotos = 2;

// A twin of the course screen on its task page, once the tasks have come.
struct TaskTwin {
  TaskTwin() : courses(std::make_shared<CourseVC>()) {
    courses->setFlag(CourseVC::workPage);
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(courses));
    loaded = twin->waitFor([&] { return !courses->wkDatalist().empty(); }, kTwinLoad);
  }

  std::shared_ptr<CourseVC> courses;
  std::unique_ptr<ScreenTwin> twin;
  bool loaded = false;
};

class TaskWalkTest : public HomeFlowWalk {};

TEST_F(TaskWalkTest, AParentAnswersTheWeeksTaskWithTextAndPhotos) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("task", "课程安排"));
  window_->screenshot("task-1-courses");

  {
    TaskTwin tasks;
    ASSERT_TRUE(tasks.loaded) << "the twin's task page loads";
    ScreenTwin& twin = *tasks.twin;
    const auto segments =
        std::dynamic_pointer_cast<kit::SegmentedControl>(tasks.courses->navigationItem()->titleView());
    ASSERT_TRUE(segments) << "the course screen's title switches its pages";
    step(segmentPoint(*segments, CourseVC::workPage), screenChange, "the task page shows");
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
  stepBoth(twin, *twin.tester().viewWithText(kWriteAnswer), screenChange, "the answer form opens");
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
  stepBoth(twin, *twin.tester().viewWithText(kFromLibrary), screenChange, "the camera roll opens");
  const auto grid = twin.tester().find<kit::PhotoGridView>();
  ASSERT_TRUE(grid && twin.waitFor([&] { return grid->pictures().size() >= kPhotos; }, kTwinLoad))
      << "the twin's camera roll shows the demo pictures";
  for (std::size_t photo = 0; photo < kPhotos; ++photo) {
    stepBoth(twin, *grid->tile(photo), stepChange, "a picture is picked");
  }
  window_->screenshot("task-8-picked");
  stepBoth(twin, *twin.tester().viewWithText("完成(" + std::to_string(kPhotos) + ")"), screenChange,
           "the picked photos join the answer");
  window_->screenshot("task-9-photos");

  step(twin.centreOfText(kSubmit), screenChange, "the answer is sent and the task page shows again");
  window_->screenshot("task-10-answered");

  TaskTwin answered;
  ASSERT_TRUE(answered.loaded);
  EXPECT_TRUE(answered.twin->waitFor([&] { return answered.twin->tester().viewWithText(kAnswer) != nullptr; }, 2))
      << "the service keeps the answer under its task";
}

}  // namespace
}  // namespace e2e
