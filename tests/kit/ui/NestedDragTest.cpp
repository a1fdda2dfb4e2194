#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/SwipeGestureRecognizer.h"

namespace kit {
namespace {

class DragCounter : public ScrollViewDelegate {
 public:
  int drags = 0;
  void scrollViewWillBeginDragging(ScrollView&) override { ++drags; }
};

struct NestedCase {
  std::string name;
  Size innerContent;     // the view under the finger, filling the pager's first page
  double pagerWidth;     // the content width of the horizontal pager around it
  Point by;              // the drag, slow enough to follow the finger
  double pagerReleased;  // the pager's offset as the finger lifts
  double innerReleased;  // the inner view's offset
  bool innerDragged;
};

void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }

// A paging scroll view, two pages wide, whose first page is another scroll view: a list, or a
// photo page that does not scroll at all.
class NestedDragTest : public ::testing::TestWithParam<NestedCase> {
 protected:
  void SetUp() override {
    pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    pager->setPagingEnabled(true);
    pager->setBounces(false);
    inner = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    inner->setDelegate(innerDrags);
    pager->addSubview(inner);
    ui.show(pager);
  }

  UiTester ui;
  std::shared_ptr<ScrollView> pager;
  std::shared_ptr<ScrollView> inner;
  std::shared_ptr<DragCounter> innerDrags = std::make_shared<DragCounter>();
};

TEST_P(NestedDragTest, ADragTheInnerViewCannotFollowMovesTheOneAroundIt) {
  const NestedCase& c = GetParam();
  inner->setContentSize(c.innerContent);
  pager->setContentSize({c.pagerWidth, 667});
  const Point from{300, 500};
  ui.dragAt(from, {from.x + c.by.x, from.y + c.by.y}, 2, 20);
  // The first points of the drag start the pan and do not move the content.
  EXPECT_DOUBLE_EQ(pager->contentOffset().x, c.pagerReleased);
  EXPECT_DOUBLE_EQ(inner->contentOffset().y, c.innerReleased);
  EXPECT_EQ(innerDrags->drags, c.innerDragged ? 1 : 0);
  ui.runFor(ScrollView::settleDuration + 0.1);
  EXPECT_DOUBLE_EQ(pager->contentOffset().x, c.pagerReleased > 0 ? 375 : 0) << "paging settles";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, NestedDragTest,
    ::testing::Values(NestedCase{"listSideways", {375, 2000}, 750, {-250, 0}, 237.5, 0, false},
                      NestedCase{"photoSideways", {0, 0}, 750, {-250, 0}, 237.5, 0, false},
                      NestedCase{"listUpwards", {375, 2000}, 750, {0, -250}, 0, 237.5, true},
                      // Nothing around scrolls sideways: the list keeps the drag, so its rows see no tap.
                      NestedCase{"aloneSideways", {375, 2000}, 375, {-250, 0}, 0, 0, true}),
    [](const auto& info) { return info.param.name; });

TEST(NestedSwipeTest, ASidewaysStrokeOverAVerticalListIsTheEnclosingViewsSwipe) {
  UiTester ui;
  auto screen = std::make_shared<View>(Rect{0, 0, 375, 667});
  auto list = std::make_shared<ScrollView>(Rect{0, 35, 375, 600});
  list->setContentSize({375, 2000});
  list->setAlwaysBounceVertical(true);
  screen->addSubview(list);
  int swipes = 0;
  auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++swipes; });
  swipe->setDirection(SwipeDirection::left);
  screen->addGestureRecognizer(swipe);
  ui.show(screen);

  ui.dragAt({300, 300}, {150, 310}, 0.2, 8);
  EXPECT_EQ(swipes, 1);
  ui.dragAt({187, 500}, {187, 300}, 0.2, 8);
  EXPECT_EQ(swipes, 1);
  EXPECT_GT(list->contentOffset().y, 100) << "upwards the list still scrolls";
}

}  // namespace
}  // namespace kit
