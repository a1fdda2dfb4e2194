#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/Application.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/RemoteImageSource.h"
#include "kit/ui/photos/PhotoBrowserPage.h"
#include "kit/ui/photos/PhotoFailedView.h"
#include "tests/kit/ui/photos/PhotosFixture.h"

namespace kit {
namespace {

// Holds each load until the test answers it, then shows the answer in the view as the
// application's image loader does.
class HeldImageSource : public RemoteImageSource {
 public:
  struct Load {
    std::string url;
    std::weak_ptr<View> view;
    Size viewSize;
    Completion completion;
  };

  void loadRemoteImage(ImageView& view, const std::string& url, Completion completion) override {
    loads.push_back({url, view.weak_from_this(), view.bounds().size, std::move(completion)});
  }

  void answer(std::size_t index, const std::shared_ptr<Image>& image) {
    const Load& load = loads.at(index);
    if (const auto view = std::dynamic_pointer_cast<ImageView>(load.view.lock()); view && image) view->setImage(image);
    load.completion(image);
  }

  std::vector<std::string> urls() const {
    std::vector<std::string> asked;
    for (const auto& load : loads) asked.push_back(load.url);
    return asked;
  }

  std::vector<Load> loads;
};

class PhotoBrowserTest : public PhotosTest {
 protected:
  PhotoBrowserTest() { tester.host().application().setRemoteImageSource(source); }

  std::shared_ptr<PhotoBrowser> open(std::vector<BrowserPhoto> photos, std::size_t start) {
    auto browser = std::make_shared<PhotoBrowser>(std::move(photos), start);
    present(browser);
    return browser;
  }

  std::shared_ptr<PhotoBrowser> openMixed(std::size_t start) {
    const auto file = addPicture("IMG_0001.PNG", 300, 200, Color::rgb(255, 0, 0), Color::rgb(255, 255, 0));
    return open({BrowserPhoto::fromFile(file), BrowserPhoto::fromImage(Image::filled(Color::rgb(0, 128, 0), {40, 60})),
                 BrowserPhoto::fromUrl("http://127.0.0.1/p/3.jpg"), BrowserPhoto::fromUrl("http://127.0.0.1/p/4.jpg")},
                start);
  }

  // Two taps in quick succession where a finger would land.
  void doubleTapAt(Point at) {
    tester.tapAt(at);
    tester.runFor(0.1);
    tester.tapAt(at);
    tester.runFor(1);
  }

  std::shared_ptr<HeldImageSource> source = std::make_shared<HeldImageSource>();
};

TEST_F(PhotoBrowserTest, OpensAtTheStartAndLoadsOnlyTheNeighbours) {
  auto browser = openMixed(0);
  ASSERT_TRUE(waitFor([&] { return browser->page(0)->hasPicture(); }));
  tester.writeScreenshotNamed("photo-browser");
  EXPECT_EQ(browser->currentIndex(), 0u);
  EXPECT_TRUE(browser->page(1)->hasPicture());
  EXPECT_TRUE(source->loads.empty());
  EXPECT_NE(tester.viewWithText("1/4"), nullptr);

  ASSERT_TRUE(tester.drag(*browser->page(0), {-250, 0}, 0.2));
  tester.runFor(1);
  EXPECT_EQ(browser->currentIndex(), 1u);
  EXPECT_NE(tester.viewWithText("2/4"), nullptr);
  EXPECT_EQ(source->urls(), (std::vector<std::string>{"http://127.0.0.1/p/3.jpg"}));
}

TEST_F(PhotoBrowserTest, AStartPastTheEndShowsTheLastPhoto) {
  auto browser = openMixed(99);
  EXPECT_EQ(browser->currentIndex(), 3u);
  EXPECT_NE(tester.viewWithText("4/4"), nullptr);
}

// The caller names only addresses: the browser loads them from the application's source for the
// whole page's size, spins meanwhile, and shows the photo or the placeholder with its message.
TEST_F(PhotoBrowserTest, AnAddressLoadsFromTheApplicationsSourceWithASpinnerThenThePhotoOrThePlaceholder) {
  auto browser =
      open({BrowserPhoto::fromUrl("http://127.0.0.1/p/1.jpg"), BrowserPhoto::fromUrl("http://127.0.0.1/p/2.jpg")}, 0);
  const auto shown = browser->page(0);
  const auto next = browser->page(1);
  ASSERT_EQ(source->urls(), (std::vector<std::string>{"http://127.0.0.1/p/1.jpg", "http://127.0.0.1/p/2.jpg"}));
  EXPECT_EQ(source->loads[0].viewSize, shown->bounds().size);
  EXPECT_TRUE(shown->isLoading());
  EXPECT_FALSE(shown->showsFailure());
  tester.writeScreenshotNamed("photo-browser-loading");

  source->answer(0, Image::filled(Color::rgb(0, 0, 200), {300, 200}));
  source->answer(1, nullptr);
  tester.settle();
  EXPECT_TRUE(shown->hasPicture());
  EXPECT_FALSE(shown->isLoading() || shown->showsFailure());
  EXPECT_FALSE(next->hasPicture() || next->isLoading());
  EXPECT_TRUE(next->showsFailure());
  EXPECT_NE(findViewWithText(*next, PhotoFailedView::message), nullptr);

  // Without a source installed there is nothing to wait for: the placeholder shows at once.
  presenter->dismissViewController(false);
  tester.settle();
  tester.host().application().setRemoteImageSource(nullptr);
  const auto orphan = open({BrowserPhoto::fromUrl("http://127.0.0.1/p/5.jpg")}, 0)->page(0);
  EXPECT_TRUE(orphan->showsFailure());
  EXPECT_FALSE(orphan->isLoading());
}

// A landscape photo of 300 x 200 fits the 375 x 667 page as 375 x 250, in the page's middle; a
// double tap at (100, 300) zooms it 2.5 times to 937.5 x 625 about that point: the spot under the
// finger stays there across (x 100 of the photo's 375 moves the content by 150), and the photo,
// still lower than the page, stays in its middle (21 points above and below).
TEST_F(PhotoBrowserTest, DoubleTapZoomsAboutTheTappedPointAndKeepsASmallerPhotoInTheMiddle) {
  auto browser = open({BrowserPhoto::fromImage(Image::filled(Color::rgb(0, 0, 200), {300, 200}))}, 0);
  const auto page = browser->page(0);
  ASSERT_EQ(page->bounds().size, (Size{375, 667}));
  const auto picture = page->viewForZoomingInScrollView(*page);
  EXPECT_EQ(picture->frame(), (Rect{0, 208.5, 375, 250}));

  const Point tapped{100, 300};
  const Point spot = picture->convertPointFromView(tapped, nullptr);
  doubleTapAt(tapped);
  tester.writeScreenshotNamed("photo-browser-zoomed");
  EXPECT_DOUBLE_EQ(page->zoomScale(), PhotoBrowserPage::doubleTapZoom);
  EXPECT_EQ(page->contentOffset(), (Point{150, 0}));
  EXPECT_EQ(picture->frame(), (Rect{0, 21, 937.5, 625}));
  EXPECT_DOUBLE_EQ(picture->convertPointToView(spot, nullptr).x, tapped.x);

  doubleTapAt(tapped);
  EXPECT_DOUBLE_EQ(page->zoomScale(), 1);
  EXPECT_EQ(page->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(picture->frame(), (Rect{0, 208.5, 375, 250}));
}

TEST_F(PhotoBrowserTest, DoubleTapZoomsAndATapCloses) {
  auto browser = openMixed(1);
  const auto page = browser->page(1);
  const Point middle = page->convertRectToView(page->bounds(), nullptr).origin;
  const Point at{middle.x + 180, middle.y + 300};
  doubleTapAt(at);
  EXPECT_DOUBLE_EQ(page->zoomScale(), PhotoBrowserPage::doubleTapZoom);
  EXPECT_TRUE(page->isScrollEnabled());
  EXPECT_EQ(presenter->presentedViewController(), browser);

  tester.tapAt(at);
  tester.runFor(1);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace kit
