/*
 * Drives a RefreshHeader and a RefreshFooter on a 375 by 667 ScrollView holding 2000 points of
 * content, using raw touches, flicks and UiTester's clock. The tests check when a pull or a scroll
 * to the end fires the load callback and how the strips take and give back content inset. They
 * also check that one load runs at a time across both strips, and that a strip outliving its
 * scroll view fires nothing.
 */
#include <memory>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/ScrollView.h"

namespace kit {
namespace {

// One settle animation plus 0.1 s of margin, so a run of this length sees any inset or offset
// animation finish.
constexpr double settleTime = ScrollView::settleDuration + 0.1;

class RefreshControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    scroll->setContentSize({375, 2000});
    ui.show(scroll);
  }

  // Pulls the content down by `by` points of finger travel and holds it there.
  void pullDown(double by) {
    // The finger goes from y 200 to 200 + by in ten equal steps 0.1 s apart, so the pull takes 1 s
    // of clock time and ends with the finger still down.
    ui.host().touchBegan({187, 200});
    for (int i = 1; i <= 10; ++i) {
      ui.runFor(0.1);
      ui.host().touchMoved({187, 200 + by * i / 10});
    }
  }
  void release(double by) {
    ui.host().touchEnded({187, 200 + by});
    ui.settle();
  }
  // Flicks up until the content rests at its end (a few flicks at most).
  void scrollToEnd() {
    // Each flick drags 500 points upward at 4000 points a second and then gives the deceleration 4
    // s. The loop stops once the offset reaches maximumContentOffset.
    for (int flick = 0; flick < 5 && scroll->contentOffset().y < scroll->maximumContentOffset().y; ++flick) {
      ui.dragAtSpeed({187, 600}, {187, 100}, 4000);
      ui.runFor(4);
    }
  }

  UiTester ui;
  std::shared_ptr<ScrollView> scroll;
  int headerLoads = 0;
  int footerLoads = 0;
};

TEST_F(RefreshControlTest, HeaderRefreshesOnlyWhenReleasedPastItsHeightAndOnlyOnce) {
  auto header = RefreshHeader::install(*scroll, [&] { ++headerLoads; });
  EXPECT_EQ(header->frame(), (Rect{0, -RefreshControl::height, 375, RefreshControl::height}));

  // Half the finger's travel moves the content: 90 points of it stay under the threshold.
  pullDown(90);
  EXPECT_EQ(header->state(), RefreshState::idle);
  release(90);
  ui.runFor(settleTime);
  EXPECT_EQ(headerLoads, 0);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

  // 260 points of finger travel cross the threshold, so the state turns to pulling and the title
  // changes before release.
  pullDown(260);
  EXPECT_EQ(header->state(), RefreshState::pulling);
  EXPECT_EQ(header->titleLabelText(), "松开立即刷新");
  release(260);
  EXPECT_TRUE(header->isRefreshing());
  ui.runFor(settleTime);
  EXPECT_EQ(headerLoads, 1);
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, RefreshControl::height);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -RefreshControl::height) << "the header stays in view";

  // A second pull while refreshing starts nothing.
  pullDown(300);
  release(300);
  ui.runFor(settleTime);
  header->beginRefreshing();
  ui.runFor(settleTime);
  EXPECT_EQ(headerLoads, 1);

  header->endRefreshing();
  ui.runFor(settleTime);
  EXPECT_EQ(header->state(), RefreshState::idle);
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, 0);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(RefreshControlTest, HeaderBegunFromCodeScrollsIntoViewAndMayEndInItsCallback) {
  scroll->setContentOffset({0, 500});
  std::shared_ptr<RefreshHeader> header;
  header = RefreshHeader::install(*scroll, [&] {
    ++headerLoads;
    header->endRefreshing();
  });
  header->beginRefreshing();
  // Twice settleTime: one animation scrolls the header in from offset 500, and one gives the inset
  // back after the immediate end.
  ui.runFor(settleTime * 2);
  EXPECT_EQ(headerLoads, 1);
  EXPECT_FALSE(header->isRefreshing());
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, 0);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(RefreshControlTest, FooterLoadsAtTheEndUntilNoMoreDataAndAgainAfterAReset) {
  auto footer = RefreshFooter::install(*scroll, [&] { ++footerLoads; });
  EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, RefreshControl::height);
  EXPECT_DOUBLE_EQ(footer->frame().y(), 2000);

  // Changing the content while resting at the end loads nothing; only a scroll does.
  scroll->setContentOffset(scroll->maximumContentOffset());
  ui.runFor(0.1);
  EXPECT_EQ(footerLoads, 0);
  scroll->setContentOffset({0, 0});

  scrollToEnd();
  EXPECT_EQ(footerLoads, 1);
  // A slow 100-point drag down pulls back from the end. Scrolling to the end again while the first
  // load is unfinished must not start another.
  ui.dragAtSpeed({187, 300}, {187, 400}, 100);
  scrollToEnd();
  EXPECT_EQ(footerLoads, 1) << "one load at a time";

  scroll->setContentSize({375, 4000});
  footer->endRefreshing();
  EXPECT_DOUBLE_EQ(footer->frame().y(), 4000);
  scrollToEnd();
  EXPECT_EQ(footerLoads, 2);

  footer->endRefreshingWithNoMoreData();
  EXPECT_EQ(footer->titleLabelText(), "没有更多数据了");
  scroll->setContentOffset({0, 0});
  scrollToEnd();
  // With no more data, neither scrolling to the end nor a direct beginRefreshing loads, until
  // resetNoMoreData clears that state.
  footer->beginRefreshing();
  ui.runFor(0.1);
  EXPECT_EQ(footerLoads, 2);

  footer->resetNoMoreData();
  scroll->setContentOffset({0, 0});
  scrollToEnd();
  EXPECT_EQ(footerLoads, 3);
}

TEST_F(RefreshControlTest, AReplacedFooterGivesBackItsSpaceAndARemovedOneStopsLoading) {
  auto first = RefreshFooter::install(*scroll, [&] { ++footerLoads; });
  // The second callback adds 10, so a count of exactly 10 shows that only the replacement fired.
  auto second = RefreshFooter::install(*scroll, [&] { footerLoads += 10; });
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(RefreshFooter::of(*scroll), second);
  EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, RefreshControl::height);
  scrollToEnd();
  EXPECT_EQ(footerLoads, 10);

  second->removeFromSuperview();
  EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, 0);
  EXPECT_EQ(RefreshFooter::of(*scroll), nullptr);
}

TEST_F(RefreshControlTest, OneLoadAtATimeAcrossHeaderAndFooter) {
  auto header = RefreshHeader::install(*scroll, [&] { ++headerLoads; });
  auto footer = RefreshFooter::install(*scroll, [&] { ++footerLoads; });
  header->beginRefreshing();
  ui.runFor(settleTime);
  scrollToEnd();
  EXPECT_EQ(footerLoads, 0);
  header->endRefreshing();

  scroll->setContentOffset({0, 0});
  scrollToEnd();
  EXPECT_EQ(footerLoads, 1);
  scroll->setContentOffset({0, 0});
  // The footer's load above was never ended, so this pull stays idle. After release, headerLoads
  // is still the 1 from the earlier beginRefreshing.
  pullDown(300);
  EXPECT_EQ(header->state(), RefreshState::idle);
  release(300);
  ui.runFor(settleTime);
  EXPECT_EQ(headerLoads, 1);
}

TEST_F(RefreshControlTest, AStripKeptByItsScreenOutlivesItsScrollView) {
  auto header = RefreshHeader::install(*scroll, [&] { ++headerLoads; });
  header->beginRefreshing();
  // Drops the window's and the test's references to the scroll view while the header is
  // mid-refresh and still held by the test.
  ui.window().setRootView(nullptr);
  scroll.reset();
  ui.runFor(0.1);
  header->endRefreshing();
  header->beginRefreshing();
  EXPECT_EQ(header->state(), RefreshState::idle);
}

TEST_F(RefreshControlTest, FooterOverShortContent) {
  scroll->setContentSize({375, 300});
  auto footer = RefreshFooter::install(*scroll, [&] { ++footerLoads; });
  footer->setHidesWhenContentFits(true);
  EXPECT_TRUE(footer->isHidden());
  EXPECT_DOUBLE_EQ(scroll->contentInset().bottom, 0);
  scroll->setAlwaysBounceVertical(true);
  ui.dragAt({187, 500}, {187, 300}, 1);
  ui.runFor(settleTime);
  EXPECT_EQ(footerLoads, 0);

  footer->setHidesWhenContentFits(false);
  EXPECT_FALSE(footer->isHidden());
  ui.dragAt({187, 500}, {187, 300}, 1);
  ui.runFor(settleTime);
  EXPECT_EQ(footerLoads, 1) << "a drag upwards over short content loads";

  scroll->setContentSize({375, 1000});
  footer->setHidesWhenContentFits(true);
  // With 1000 points of content nothing fits, so turning the option back on keeps the footer
  // shown.
  EXPECT_FALSE(footer->isHidden());
}

}  // namespace
}  // namespace kit
