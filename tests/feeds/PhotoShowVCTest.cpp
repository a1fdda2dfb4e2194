/*
 * Drives PhotoShowVC pushed on a navigation stack over three generated photos. Each test checks
 * that deleting the shown photo moves to a neighbour and keeps the "n/m" title and the page views
 * in step. When the pager leaves, it posts ShowTuImageNotification with the photos still left. The
 * fixture records that list only when the pager it opened posts it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feeds/FeedsNotifications.h"
#include "feeds/PhotoShowVC.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "tests/support/ScreenTest.h"

namespace {

class PhotoShowVCTest : public test_support::ScreenTest {
 protected:
  PhotoShowVCTest() : ScreenTest("feeds-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    // Three solid images whose red level (0, 80, 160) and height (30 to 32) differ, so the lists
    // handed back can be compared photo by photo.
    for (double i = 0; i < 3; ++i) photos.push_back(kit::Image::filled(kit::Color::rgb(i * 80, 0, 0), {40, 30 + i}));
  }
  void tearDownScreens() override {
    // The observer is removed first, so nothing is recorded while the screens are being released.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    navigation.reset();
    pager.reset();
  }

  // Opens a pager on `shown` and listens to it alone, as a form does.
  void open(std::size_t shown) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    pager = std::make_shared<PhotoShowVC>();
    pager->setPicArray(photos);
    pager->setIds(shown);
    kit::NotificationCenter::defaultCenter().addObserver(
        this, ShowTuImageNotification,
        [this, opened = std::weak_ptr<PhotoShowVC>(pager)](const std::shared_ptr<PhotoShowVC>& sender) {
          if (sender == opened.lock()) handedBack.push_back(sender->picArray());
        });
    navigation->pushViewController(pager, true);
    // Running the clock through the push transition leaves the pager fully shown before the test
    // acts.
    advance(kit::ViewController::transitionDuration);
  }
  void leave() {
    // The pop is not animated, and settling lets the leaving pager post its list.
    navigation->popViewController(false);
    tester->settle();
  }

  PhotoShowVC::Photos photos;
  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<PhotoShowVC> pager;
  std::vector<PhotoShowVC::Photos> handedBack;
};

TEST_F(PhotoShowVCTest, DeletingMovesToTheNeighbourAndTheTitleFollows) {
  const struct {
    std::size_t shown;
    std::size_t shownAfter;
    const char* title;
    PhotoShowVC::Photos left;
  } cases[] = {
      {0, 0, "1/2", {photos[1], photos[2]}},
      {1, 0, "1/2", {photos[0], photos[2]}},
      {2, 1, "2/2", {photos[0], photos[1]}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.shown);
    handedBack.clear();
    open(each.shown);
    EXPECT_EQ(pager->titlab()->text(), std::to_string(each.shown + 1) + "/3");
    pager->deleteShownPhoto();
    EXPECT_EQ(pager->ids(), each.shownAfter);
    EXPECT_EQ(pager->titlab()->text(), each.title);
    EXPECT_EQ(pager->mScrollView()->subviews().size(), 2u);
    leave();
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack.front(), each.left);
    // `open` adds a new observer on each pass, so the old one is removed to record exactly one
    // list per case.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
  }
}

TEST_F(PhotoShowVCTest, DeletingTheOnlyPhotoLeavesWithAnEmptyListAndOtherPagersAreNotHeard) {
  photos.resize(1);
  open(0);
  auto other = std::make_shared<PhotoShowVC>();
  other->setPicArray(photos);
  // A post from another pager with the same photos must not be recorded.
  kit::NotificationCenter::defaultCenter().post(ShowTuImageNotification, other);
  EXPECT_TRUE(handedBack.empty());

  pager->deleteShownPhoto();
  // Deleting the only photo makes the pager pop itself; the clock runs through that transition
  // before the stack is counted.
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  ASSERT_EQ(handedBack.size(), 1u);
  EXPECT_TRUE(handedBack.front().empty());
}

}  // namespace
