#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/photos/PhotoBrowserPage.h"
#include "tests/kit/ui/photos/PhotosFixture.h"

namespace kit {
namespace {

class PhotoBrowserTest : public PhotosTest {
 protected:
  std::shared_ptr<PhotoBrowser> open(std::size_t start) {
    const auto file = addPicture("IMG_0001.PNG", 300, 200, Color::rgb(255, 0, 0), Color::rgb(255, 255, 0));
    std::vector<BrowserPhoto> photos = {
        BrowserPhoto::fromFile(file), BrowserPhoto::fromImage(Image::filled(Color::rgb(0, 128, 0), {40, 60})),
        BrowserPhoto::fromUrl("http://127.0.0.1/p/3.jpg"), BrowserPhoto::fromUrl("http://127.0.0.1/p/4.jpg")};
    auto loader = [this](const std::string& url, PhotoBrowser::ImageDone done) {
      requestedUrls.push_back(url);
      done(Image::filled(Color::rgb(0, 0, 200), {50, 50}));
    };
    auto browser = std::make_shared<PhotoBrowser>(std::move(photos), start, loader);
    present(browser);
    return browser;
  }

  std::vector<std::string> requestedUrls;
};

TEST_F(PhotoBrowserTest, OpensAtTheStartAndLoadsOnlyTheNeighbours) {
  auto browser = open(0);
  ASSERT_TRUE(waitFor([&] { return browser->page(0)->hasPicture(); }));
  tester.writeScreenshotNamed("photo-browser");
  EXPECT_EQ(browser->currentIndex(), 0u);
  EXPECT_TRUE(browser->page(1)->hasPicture());
  EXPECT_TRUE(requestedUrls.empty());
  EXPECT_NE(tester.viewWithText("1/4"), nullptr);

  ASSERT_TRUE(tester.drag(*browser->page(0), {-250, 0}, 0.2));
  tester.runFor(1);
  EXPECT_EQ(browser->currentIndex(), 1u);
  EXPECT_NE(tester.viewWithText("2/4"), nullptr);
  EXPECT_EQ(requestedUrls, (std::vector<std::string>{"http://127.0.0.1/p/3.jpg"}));
}

TEST_F(PhotoBrowserTest, AStartPastTheEndShowsTheLastPhoto) {
  auto browser = open(99);
  EXPECT_EQ(browser->currentIndex(), 3u);
  EXPECT_NE(tester.viewWithText("4/4"), nullptr);
}

TEST_F(PhotoBrowserTest, DoubleTapZoomsAndATapCloses) {
  auto browser = open(1);
  const auto page = browser->page(1);
  const Point middle = page->convertRectToView(page->bounds(), nullptr).origin;
  const Point at{middle.x + 180, middle.y + 300};
  tester.tapAt(at);
  tester.runFor(0.1);
  tester.tapAt(at);
  tester.runFor(1);
  EXPECT_DOUBLE_EQ(page->zoomScale(), PhotoBrowserPage::doubleTapZoom);
  EXPECT_TRUE(page->isScrollEnabled());
  EXPECT_EQ(presenter->presentedViewController(), browser);

  tester.tapAt(at);
  tester.runFor(1);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace kit
