/*
 * Checks that a tap in the status bar strip scrolls the one list shown on screen to its top and is
 * not passed on as a touch to the view under it, and that nothing scrolls when two lists take part
 * or the status bar is hidden. SetUp builds a 375 x 667 screen with two 3000-point lists scrolled
 * to 900 and a 64-point Control on top that counts its taps. TearDown shows the status bar again
 * because the hidden flag lives on the shared Application and would otherwise carry into later
 * tests.
 */
#include <memory>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/Application.h"
#include "kit/ui/Control.h"
#include "kit/ui/ScrollView.h"

namespace kit {
namespace {

class StatusBarTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto screen = std::make_shared<View>(Rect{0, 0, 375, 667});
    feed = makeList({0, 0, 375, 667});
    other = makeList({375, 0, 375, 667});  // the next page, off screen
    bar = std::make_shared<Control>(Rect{0, 0, 375, 64});
    bar->addTarget([this](Control&) { ++barTaps; }, ControlEvent::touchUpInside);
    screen->addSubview(feed);
    screen->addSubview(other);
    // Added last so the bar lies above both lists and covers the point tapStatusBar touches.
    screen->addSubview(bar);
    ui.show(screen);
  }
  void TearDown() override { Application::shared().setStatusBarHidden(false); }

  static std::shared_ptr<ScrollView> makeList(Rect frame) {
    auto list = std::make_shared<ScrollView>(frame);
    list->setContentSize({375, 3000});
    list->setContentOffset({0, 900});
    return list;
  }
  void tapStatusBar() {
    ui.tapAt({187, 10});
    // Runs past settleDuration so any scroll-to-top animation has finished before the offsets are
    // read.
    ui.runFor(ScrollView::settleDuration + 0.1);
  }

  UiTester ui;
  std::shared_ptr<ScrollView> feed;
  std::shared_ptr<ScrollView> other;
  std::shared_ptr<Control> bar;
  int barTaps = 0;
};

TEST_F(StatusBarTapTest, ScrollsTheOneShownListToTheTopAndTakesTheTouch) {
  tapStatusBar();
  EXPECT_DOUBLE_EQ(feed->contentOffset().y, 0);
  EXPECT_DOUBLE_EQ(other->contentOffset().y, 900);
  EXPECT_EQ(barTaps, 0) << "the status bar's, not the view's under it";
  // y 40 lies inside the bar but outside the status bar strip, so the Control gets this touch.
  ui.tapAt({187, 40});
  EXPECT_EQ(barTaps, 1);
}

TEST_F(StatusBarTapTest, TwoShownListsOrAHiddenStatusBarScrollNothing) {
  // Moves the second list onto the screen, so two lists now show.
  other->setFrame({0, 300, 375, 300});
  tapStatusBar();
  EXPECT_DOUBLE_EQ(feed->contentOffset().y, 900) << "two lists take part: neither scrolls";

  // With the second list opted out only one list is left, so only the hidden status bar can stop
  // the scroll here.
  other->setScrollsToTop(false);
  Application::shared().setStatusBarHidden(true);
  tapStatusBar();
  EXPECT_DOUBLE_EQ(feed->contentOffset().y, 900);
  EXPECT_EQ(barTaps, 1) << "with the status bar hidden the touch reaches the view";

  Application::shared().setStatusBarHidden(false);
  // Status bar shown again and one list taking part: this tap scrolls it to 0.
  tapStatusBar();
  EXPECT_DOUBLE_EQ(feed->contentOffset().y, 0);
}

}  // namespace
}  // namespace kit
