/*
 * Checks the SXScrPageView banner carousel. It lays out n images as n + 2 pages, with a copy of
 * the last image before the first and a copy of the first after the last. A timer then advances
 * one page at a time, jumping back from a copy to the real page, and taps report the real image
 * index. The fixture installs shared Settings so image URLs get the image host prefix. Its loader
 * callback records the URL asked for by each page's image view instead of loading it. The tests
 * also follow the timer as the banner leaves and rejoins its window, as the banner is released and
 * as images or the period change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WidgetsTest.h"
#include "core/context/Settings.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/ImageView.h"
#include "widgets/SXScrPageView.h"

namespace widgets_test {
namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 150;
// The prefix expected on every page URL, supplied through the shared settings.
constexpr const char* kImageHost = "http://img.test/";

// The names array has four entries, and the tests ask for at most three.
kit::Value banners(int count) {
  kit::Value list = kit::Value::array();
  const char* names[] = {"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
  for (int i = 0; i < count; ++i) list.push_back({{"pic", names[i]}, {"link_type", "1"}, {"link_param", ""}});
  return list;
}

class SXScrPageViewTest : public WidgetsTest {
 protected:
  SXScrPageViewTest() {
    auto settings = Settings::fromValue({{"api_base_url", "http://127.0.0.1:9"},
                                         {"image_base_url", kImageHost},
                                         {"request_salt", "r"},
                                         {"account_salt", "a"},
                                         {"password_salt", "p"}});
    EXPECT_TRUE(settings) << settings.error();
    // Without shared settings the banner could not build its image URLs.
    if (settings) Settings::setShared(std::move(*settings));
  }

  std::shared_ptr<SXScrPageView> make(int count) {
    // Taps append the image index. The loader stores each view's URL under the view's address, so
    // pages can be matched to URLs.
    return SXScrPageView::direcWithtFrame(
        {0, 64, kWidth, kHeight}, banners(count), [this](int index) { taps.push_back(index); },
        [this](kit::ImageView& view, const std::string& url, std::shared_ptr<kit::Image>) { urls[&view] = url; });
  }

  std::shared_ptr<SXScrPageView> show(int count) {
    auto banner = make(count);
    screen.root->addSubview(banner);
    screen.tester.settle();
    return banner;
  }

  // The page image views, left to right.
  static std::vector<std::shared_ptr<kit::ImageView>> pages(SXScrPageView& banner) {
    // Nested image views are dropped, keeping only pages placed directly on the scroll view,
    // ordered by x.
    auto found = kit::findViews<kit::ImageView>(*banner.direct());
    std::erase_if(found, [&](const auto& view) { return view->superview() != banner.direct(); });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    return found;
  }

  // Turns the horizontal offset into a page number, 375 points per page.
  static double page(const SXScrPageView& banner) { return banner.direct()->contentOffset().x / kWidth; }

  std::vector<int> taps;
  std::map<const kit::View*, std::string> urls;
};

// Page 0 repeats the last image and page n + 1 the first, each tagged with its image index.
TEST_F(SXScrPageViewTest, PagesWrapTheImagesAtBothEnds) {
  struct Case {
    int count;
    std::vector<int> tags;
    std::vector<std::string> pics;
    bool indicator;
    bool scrolls;
    bool timer;
  };
  // Zero images give no pages and no timer, but scrolling stays on. One image gives three copies
  // of it with scrolling off. Three images give tags 2, 0, 1, 2, 0.
  const std::vector<Case> cases = {
      {0, {}, {}, false, true, false},
      {1, {0, 0, 0}, {"a", "a", "a"}, false, false, false},
      {3, {2, 0, 1, 2, 0}, {"c", "a", "b", "c", "a"}, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    auto banner = show(c.count);
    const auto shown = pages(*banner);
    ASSERT_EQ(shown.size(), c.tags.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k]->frame(), (kit::Rect{double(k) * kWidth, 0, kWidth, kHeight}));
      EXPECT_EQ(shown[k]->tag(), c.tags[k]);
      // Each URL is the host plus the pic name. For example, page 0 of three images is host +
      // "c.jpg".
      EXPECT_EQ(urls[shown[k].get()], kImageHost + c.pics[k] + ".jpg");
    }
    // The content always spans count + 2 pages. Three images give 5 × 375 = 1875, and zero images
    // still give 750.
    EXPECT_EQ(banner->direct()->contentSize().width, double(c.count + 2) * kWidth);
    // Every case starts on page 1, the first real image.
    EXPECT_EQ(page(*banner), 1);
    EXPECT_EQ(banner->pageVC()->numberOfPages(), c.count);
    EXPECT_EQ(banner->pageVC()->isHidden(), !c.indicator);
    EXPECT_EQ(banner->direct()->isScrollEnabled(), c.scrolls);
    EXPECT_EQ(banner->timer() != nullptr, c.timer);
    // Removed so the next case finds only its own banner's pages.
    banner->removeFromSuperview();
  }
}

TEST_F(SXScrPageViewTest, AdvancesEveryThreeSecondsAndWrapsToTheFirstImage) {
  auto banner = show(3);
  screen.advance(SXScrPageView::defaultTime - 0.1);
  EXPECT_EQ(page(*banner), 1);
  // The offset is already at page 2 when the timer fires. The indicator updates only after the
  // slide of advanceSeconds.
  screen.advance(0.1);  // the timer fires and the strip moves over half a second
  EXPECT_EQ(page(*banner), 2);
  screen.advance(SXScrPageView::advanceSeconds);
  EXPECT_EQ(banner->pageVC()->currentPage(), 1);

  screen.advance(SXScrPageView::defaultTime - SXScrPageView::advanceSeconds);
  screen.advance(SXScrPageView::advanceSeconds);
  EXPECT_EQ(page(*banner), 3);
  EXPECT_EQ(banner->pageVC()->currentPage(), 2);

  // Moving to page 4, the copy of the first image, ends back on page 1 with the indicator at 0.
  screen.advance(SXScrPageView::defaultTime);  // onto the copy of the first image, then back
  EXPECT_EQ(page(*banner), 1);
  EXPECT_EQ(banner->pageVC()->currentPage(), 0);
}

TEST_F(SXScrPageViewTest, SwipingBackFromTheFirstImageEndsOnTheLast) {
  auto banner = show(3);
  const std::shared_ptr<kit::Timer> before = banner->timer();
  // Dragging right by 0.6 of a page from page 1 reaches page 0, the copy of the last image. The
  // banner then moves to page 3, with indicator 2.
  ASSERT_TRUE(screen.tester.drag(*banner, {kWidth * 0.6, 0}, 0.2));
  // Stopped when the drag began, started afresh when it ended.
  EXPECT_FALSE(before->isValid());
  EXPECT_NE(banner->timer(), nullptr);
  screen.advance(0.5);
  EXPECT_EQ(page(*banner), 3);
  EXPECT_EQ(banner->pageVC()->currentPage(), 2);
}

// A page left at either copy reports the image it shows.
TEST_F(SXScrPageViewTest, TapsReportTheImageIndexOfThePage) {
  auto banner = show(3);
  const auto shown = pages(*banner);
  // The copies at pages 0 and 4 report the images they show, 2 and 0.
  for (const auto& [pageIndex, expected] : {std::pair{1, 0}, std::pair{3, 2}, std::pair{0, 2}, std::pair{4, 0}}) {
    taps.clear();
    banner->direct()->setContentOffset({pageIndex * kWidth, 0});
    screen.tester.settle();
    EXPECT_TRUE(screen.tester.tap(*shown[std::size_t(pageIndex)]));
    EXPECT_EQ(taps, std::vector<int>{expected}) << "page " << pageIndex;
  }

  banner->removeFromSuperview();
  auto single = show(1);
  taps.clear();
  // With one image, a tap on the banner reports index 0.
  EXPECT_TRUE(screen.tester.tap(*single));
  EXPECT_EQ(taps, std::vector<int>{0});
}

TEST_F(SXScrPageViewTest, TheTimerStopsWhenTheBannerLeavesItsWindowAndReturnsWithIt) {
  auto banner = show(3);
  const std::shared_ptr<kit::Timer> running = banner->timer();
  ASSERT_NE(running, nullptr);

  banner->removeFromSuperview();
  // Leaving the window clears and invalidates the timer, so two periods pass without moving.
  EXPECT_EQ(banner->timer(), nullptr);
  EXPECT_FALSE(running->isValid());
  screen.advance(2 * SXScrPageView::defaultTime);
  EXPECT_EQ(page(*banner), 1);

  screen.root->addSubview(banner);
  ASSERT_NE(banner->timer(), nullptr);
  // Rejoining starts a fresh timer, and one period plus the slide reaches page 2.
  screen.advance(SXScrPageView::defaultTime + SXScrPageView::advanceSeconds);
  EXPECT_EQ(page(*banner), 2);
}

// The run loop keeps the timer, and the timer must not keep the banner.
TEST_F(SXScrPageViewTest, ARunningTimerDoesNotKeepTheBannerAlive) {
  auto banner = make(3);  // never shown: its timer runs from the start
  const std::shared_ptr<kit::Timer> running = banner->timer();
  ASSERT_NE(running, nullptr);
  const std::weak_ptr<SXScrPageView> weak = banner;
  // Dropping the test's only reference frees the banner and invalidates its timer.
  banner.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(running->isValid());
  // Time then passes beyond a firing with the banner gone.
  screen.advance(SXScrPageView::defaultTime + SXScrPageView::advanceSeconds);
}

TEST_F(SXScrPageViewTest, NewImagesReplaceThePagesAndTimeRestartsTheTimer) {
  auto banner = show(3);
  // Two images make four pages and four page widths of content.
  banner->setImageArr(banners(2));
  EXPECT_EQ(pages(*banner).size(), 4u);
  EXPECT_EQ(banner->direct()->contentSize().width, 4 * kWidth);
  EXPECT_EQ(banner->pageVC()->numberOfPages(), 2);

  // A period of 0 is ignored, and the default stays.
  banner->setTime(0);  // ignored
  EXPECT_EQ(banner->time(), SXScrPageView::defaultTime);
  banner->setTime(1);
  // A one-second period moves the strip to page 2 after one second plus the slide.
  screen.advance(1 + SXScrPageView::advanceSeconds);
  EXPECT_EQ(page(*banner), 2);

  banner->setImageArr(banners(1));
  // With a single image the timer is removed.
  EXPECT_EQ(banner->timer(), nullptr);
}

}  // namespace
}  // namespace widgets_test
