/*
 * Exercises ScrollView dragging, deceleration, bouncing, paging, animated offsets, observers,
 * content shrinking, zoom limits and the will-end-dragging hook under UiTester's simulated clock.
 * A Recorder delegate logs delegate calls in order so whole sequences can be compared. Other small
 * delegates supply a zooming view or rewrite the resting target. dragAt moves the finger in ten
 * steps, and the offsets below follow from the first step being spent on starting the pan.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/ScrollView.h"

namespace kit {
namespace {

class Recorder : public ScrollViewDelegate {
 public:
  std::vector<std::string> events;
  int scrolls = 0;
  // Counts scroll callbacks instead of logging them, since one deceleration calls this many times.
  void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
  void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    events.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { events.push_back("didEndScrollingAnimation"); }
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scroll = std::make_shared<ScrollView>();
    scroll->setContentSize({375, 2000});
    scroll->setDelegate(recorder);
    // The shrink cases below rely on the shown scroll view being 667 points tall.
    ui.show(scroll);
  }

  UiTester ui;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, FlickDeceleratesOnTheClock) {
  // 200 points up in 0.2 s: the last moves run at 1000 points a second.
  ui.dragAt({187, 500}, {187, 300}, 0.2, 10);
  // The first 20 points start the pan and do not jump the content.
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 180);
  // A release at speed starts deceleration, so didEndDragging reports decelerate and
  // willBeginDecelerating follows.
  EXPECT_TRUE(scroll->isDecelerating());
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"willBeginDragging", "didEndDragging(decelerate)", "willBeginDecelerating"}));

  ui.runFor(0.5);
  double midway = scroll->contentOffset().y;
  EXPECT_GT(midway, 400);
  ui.runFor(4);
  EXPECT_FALSE(scroll->isDecelerating());
  // Speed falls as exp(-2 t): about half the release speed, in points, is travelled.
  EXPECT_NEAR(scroll->contentOffset().y, 180 + 1000 / 2.002, 5);
  EXPECT_EQ(recorder->events.back(), "didEndDecelerating");
  EXPECT_GT(recorder->scrolls, 10);
}

TEST_F(ScrollViewTest, SlowDragStopsWhereItIsAndPullPastTheTopBouncesBack) {
  // A 100-point drag over 2 s makes ten steps of 10 points; the first starts the pan, which leaves
  // 90 and no deceleration.
  ui.dragAt({187, 500}, {187, 400}, 2, 10);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 90);

  scroll->setContentOffset({0, 0});
  recorder->events.clear();
  // Dragging 110 down makes ten 11-point steps. The nine after the first add 99, and half of that
  // puts the offset near -49.5.
  ui.dragAt({187, 300}, {187, 410}, 2, 10);
  EXPECT_LT(scroll->contentOffset().y, -40) << "pulled down past the top, half as far as the finger";
  EXPECT_GT(scroll->contentOffset().y, -60);
  ui.runFor(ScrollView::settleDuration + 0.1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  EXPECT_EQ(recorder->events.back(), "didEndDecelerating");

  scroll->setBounces(false);
  ui.dragAt({187, 300}, {187, 410}, 2, 10);
  // With bouncing off, the same pull leaves the offset at the top.
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

struct PageCase {
  std::string name;
  double dragBy;
  double seconds;
  double expectedOffset;
};

class PagingTest : public ScrollViewTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PagingTest, SettlesOnAWholePage) {
  // Three pages of 375, starting on the middle one at x 375.
  scroll->setContentSize({375 * 3, 667});
  scroll->setPagingEnabled(true);
  scroll->setContentOffset({375, 0});
  const PageCase& c = GetParam();
  // A positive dragBy moves the finger left, toward later pages; a negative one moves it right.
  ui.dragAt({187, 300}, {187 - c.dragBy, 300}, c.seconds, 10);
  ui.runFor(ScrollView::settleDuration + 0.1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.expectedOffset);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

// A slow drag turns the page only past half a page, 187.5 points, while a fast 100-point flick
// turns it either way. A flick past the end still settles on the last page at 750.
INSTANTIATE_TEST_SUITE_P(Drags, PagingTest,
                         ::testing::Values(PageCase{"slowShortStays", 100, 1, 375},
                                           PageCase{"slowPastHalfTurns", 250, 2, 750},
                                           PageCase{"flickForward", 100, 0.1, 750}, PageCase{"flickBack", -100, 0.1, 0},
                                           PageCase{"flickPastTheLastStays", 800, 0.1, 750}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScrollViewTest, AnimatedOffsetAndObservers) {
  std::vector<Point> offsets;
  scroll->addContentOffsetObserver(this, [&](ScrollView& s) { offsets.push_back(s.contentOffset()); });
  int sizes = 0;
  scroll->addContentSizeObserver(this, [&](ScrollView&) { ++sizes; });
  // The animated offset has not moved yet and reaches 300 only after settleDuration on the clock.
  scroll->setContentOffset({0, 300}, true);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  ui.runFor(ScrollView::settleDuration + 0.05);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"didEndScrollingAnimation"});
  EXPECT_GT(offsets.size(), 5u);
  scroll->setContentSize({375, 3000});
  // Both observers were registered under this, and removing them drops the size observer too, so
  // only the first size change counts.
  scroll->removeScrollObserver(this);
  scroll->setContentSize({375, 4000});
  EXPECT_EQ(sizes, 1);
}

TEST_F(ScrollViewTest, ContentThatShrinksTakesARestingOffsetBackInsideIt) {
  struct Case {
    const char* name;
    double offset;
    double contentHeight;
    double topInset;  // a refreshing header's
    double expected;
  };
  const Case cases[] = {
      {"shorter, still longer than the view", 1200, 1000, 0, 1000 - 667},
      {"shorter than the view", 1200, 300, 0, 0},
      {"shorter than the view under a refreshing header", 1200, 300, 50, -50},
      {"still reaching the offset", 300, 1000, 0, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->setContentInset({c.topInset, 0, 0, 0});
    scroll->setContentSize({375, 2000});
    scroll->setContentOffset({0, c.offset});
    scroll->setContentSize({375, c.contentHeight});
    // The offset is pulled back to the new maximum, content height minus 667. Content shorter than
    // the view sends it to minus the top inset instead: 300 of content under a 50-point inset
    // gives -50.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, c.expected);
  }
}

TEST_F(ScrollViewTest, ContentThatShrinksUnderAGlideEndsItInsideTheContent) {
  scroll->setContentOffset({0, 1200}, true);
  ui.runFor(ScrollView::settleDuration / 2);
  scroll->setContentSize({375, 1000});
  // Shrinking mid-glide does not jump the offset; the glide then ends at the new maximum, 333.
  EXPECT_GT(scroll->contentOffset().y, 1000 - 667) << "the glide runs on";
  ui.runFor(ScrollView::settleDuration);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1000 - 667);

  scroll->showTop();
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

class Zooming : public ScrollViewDelegate {
 public:
  std::shared_ptr<View> content;
  std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return content; }
};

TEST_F(ScrollViewTest, ZoomStaysBetweenItsScales) {
  auto zooming = std::make_shared<Zooming>();
  zooming->content = std::make_shared<View>(Rect{0, 0, 375, 500});
  scroll->addSubview(zooming->content);
  scroll->setDelegate(zooming);
  scroll->setMinimumZoomScale(1);
  scroll->setMaximumZoomScale(3);
  // 5 is clamped to the maximum of 3, so the 375 by 500 content becomes 1125 by 1500, and 0.5 is
  // raised to the minimum of 1.
  scroll->setZoomScale(5);
  EXPECT_DOUBLE_EQ(scroll->zoomScale(), 3);
  EXPECT_EQ(scroll->contentSize(), (Size{1125, 1500}));
  EXPECT_EQ(zooming->content->frame(), (Rect{0, 0, 1125, 1500}));
  scroll->setZoomScale(0.5);
  EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
}

class RestingPlace : public ScrollViewDelegate {
 public:
  Point velocity;
  Point offered;
  std::optional<Point> chosen;
  void scrollViewWillEndDragging(ScrollView&, Point v, Point& target) override {
    velocity = v;
    offered = target;
    // Overwriting target changes where the deceleration comes to rest.
    if (chosen) target = *chosen;
  }
};

TEST_F(ScrollViewTest, WillEndDraggingTellsWhereAFlickRestsAndMayMoveIt) {
  auto place = std::make_shared<RestingPlace>();
  scroll->setDelegate(place);
  ui.dragAt({187, 500}, {187, 300}, 0.2, 10);
  EXPECT_NEAR(place->velocity.y, 1000, 1);
  // The offered target is the same 180 plus about 500 that FlickDeceleratesOnTheClock measures.
  EXPECT_NEAR(place->offered.y, 180 + 1000 / 2.002, 1);
  ui.runFor(4);
  EXPECT_NEAR(scroll->contentOffset().y, place->offered.y, 5) << "it rests where it said";

  place->chosen = Point{0, 100};
  ui.dragAt({187, 500}, {187, 300}, 0.2, 10);
  ui.runFor(ScrollView::settleDuration + 0.1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
}

}  // namespace
}  // namespace kit
