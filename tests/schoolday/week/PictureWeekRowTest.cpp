/*
 * Checks that the course and the menu schedule each draw a picture week as a single table row: an
 * entry of type 1 with a remark and a list of pictures. It also checks that tapping a picture
 * presents a photo browser over all of them, opened at the tapped one. One loop runs the same
 * steps for both screens, each described by its request path, a factory and an accessor for its
 * table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/TableView.h"
#include "schoolday/course/CourseVC.h"
#include "schoolday/menu/FoodViewController.h"
#include "tests/support/ScreenTest.h"

namespace {

// Three pictures, so a tap on the middle one can be told apart from the first and the last.
kit::Value pictureWeekReply() {
  return {{"state", 200},
          {"msg", "成功"},
          {"data", kit::Value::array(
                       {{{"mon_date", "2026-12-14"},
                         {"type", 1},
                         {"remark", "本周图片"},
                         {"res", kit::Value::array({{{"res", "a.jpg"}}, {{"res", "b.jpg"}}, {{"res", "c.jpg"}}})}}})}};
}

class PictureWeekRowTest : public test_support::ScreenTest {
 protected:
  PictureWeekRowTest() : ScreenTest("picture-week-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
  }
  void tearDownScreens() override { navigation.reset(); }

  void open(const std::shared_ptr<kit::ViewController>& screen) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
  }

  std::shared_ptr<kit::NavigationController> navigation;
};

// Both schedules draw a week published as pictures as one row, whose pictures open the browser
// at the one tapped.
TEST_F(PictureWeekRowTest, APictureWeekIsOneRowWhosePicturesOpenTheBrowserWhereTapped) {
  // Holds what differs between the two screens; the table accessor casts to the concrete
  // controller to reach its table.
  struct Schedule {
    const char* path;
    std::function<std::shared_ptr<kit::ViewController>()> make;
    std::function<std::shared_ptr<kit::TableView>(kit::ViewController&)> table;
  };
  const Schedule schedules[] = {
      {"/Course/Lists", [] { return std::make_shared<CourseVC>(); },
       [](kit::ViewController& screen) { return dynamic_cast<CourseVC&>(screen).courseTable(); }},
      {"/food/lists", [] { return std::make_shared<FoodViewController>(); },
       [](kit::ViewController& screen) { return dynamic_cast<FoodViewController&>(screen).mTableView(); }},
  };
  for (const auto& schedule : schedules) {
    SCOPED_TRACE(schedule.path);
    // Each pass scripts its own path and opens a fresh screen on a new navigation stack, replacing
    // the previous one.
    school->script(schedule.path, pictureWeekReply());
    const auto screen = schedule.make();
    open(screen);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
    EXPECT_EQ(schedule.table(*screen)->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(tester->viewWithText("2026-12-14"));
    const auto remark = tester->viewWithText("本周图片");
    ASSERT_TRUE(remark);

    // Pictures are found by tag beside the remark label. The tap on tag 1 must open the browser at
    // index 1 with all 3 photos.
    const auto second = remark->superview()->viewWithTag(1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(tester->tap(*second));
    advance(kit::ViewController::transitionDuration);
    const auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->photoCount(), 3u);
    EXPECT_EQ(browser->currentIndex(), 1u);
    // Dismissing without animation leaves no browser presented when the next pass starts.
    screen->dismissViewController(false);
  }
}

}  // namespace
