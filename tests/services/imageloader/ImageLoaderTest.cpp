#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/foundation/Md5.h"
#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "services/ImageLoaderError.h"
#include "services/imageloader/CachingImageLoader.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace services {
namespace {

constexpr kit::Color kRed = kit::Color::rgb(255, 0, 0);
constexpr kit::Color kBlue = kit::Color::rgb(0, 0, 255);
constexpr kit::Color kGreen = kit::Color::rgb(0, 255, 0);

kit::Data pngOf(kit::Color colour) { return kit::Image::filled(colour, {4, 4})->pngData(); }

std::string asString(const kit::Data& data) { return kit::stringFromData(data); }

// What one load's completion reported.
struct Outcome {
  int calls = 0;
  std::shared_ptr<kit::Image> image;
  std::optional<kit::Error> error;
  std::string url;

  ImageLoader::Completion recorder() {
    return [this](const kit::Result<std::shared_ptr<kit::Image>>& loaded, const std::string& from) {
      ++calls;
      image = loaded.valueOr(nullptr);
      error = loaded ? std::nullopt : std::optional(loaded.error());
      url = from;
    };
  }
};

// An image host on the loopback: red, blue and green pictures, a missing one, a text, and a
// green one held back until the test lets it go.
class ImageLoaderTest : public ::testing::Test {
 protected:
  ImageLoaderTest() {
    kit::RunLoop::main().reset();
    auto serve = [](kit::Data body) {
      return [body = asString(body)](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "image/png");
      };
    };
    server.route("GET", "/img/red.png", serve(pngOf(kRed)));
    server.route("GET", "/img/blue.png", serve(pngOf(kBlue)));
    server.route("GET", "/img/photo.jpg", serve(kit::Image::filled(kRed, {1080, 800})->jpegData(0.8)));
    server.route("GET", "/img/text", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("not an image", "text/plain");
    });
    server.route("GET", "/img/held.png",
                 [this, green = asString(pngOf(kGreen))](const httplib::Request&, httplib::Response& response) {
                   heldBack.wait();
                   response.set_content(green, "image/png");
                 });
    server.start();
  }
  ~ImageLoaderTest() override {
    letHeldRequestsGo();  // a held request must end before the server can stop
    kit::RunLoop::main().reset();
  }

  void letHeldRequestsGo() {
    if (released) return;
    released = true;
    release.set_value();
  }

  std::shared_ptr<CachingImageLoader> makeLoader() {
    return std::make_shared<CachingImageLoader>(temp / "Caches" / "ImageCache");
  }
  std::string url(const std::string& path) { return server.url(path); }
  std::size_t requestsFor(const std::string& path) {
    std::size_t count = 0;
    for (const auto& request : server.requests()) count += request.path == path;
    return count;
  }
  static bool waitFor(const std::function<bool()>& done) { return kit::RunLoop::main().runUntil(done, 10); }
  static kit::Color colourOf(const std::shared_ptr<kit::Image>& image) {
    return image ? image->pixel(1, 1) : kit::Color::clearColor();
  }

  test_support::TempFolder temp;
  std::promise<void> release;
  bool released = false;
  std::shared_future<void> heldBack = release.get_future().share();
  test_support::LoopbackServer server;
  std::shared_ptr<kit::Image> placeholder = kit::Image::filled(kit::Color::grayColor(), {4, 4});
};

// The placeholder shows at once, the image replaces it when it arrives, in an image view and in
// a button's state alike.
TEST_F(ImageLoaderTest, PlaceholderAtOnceThenTheLoadedImage) {
  auto loader = makeLoader();
  auto imageView = std::make_shared<kit::ImageView>();
  auto button = std::make_shared<kit::Button>();
  Outcome viewOutcome, buttonOutcome;

  loader->setImage(*imageView, url("/img/red.png"), placeholder, viewOutcome.recorder());
  loader->setImage(*button, kit::ControlState::highlighted, url("/img/blue.png"), placeholder,
                   buttonOutcome.recorder());
  EXPECT_EQ(imageView->image(), placeholder);
  EXPECT_EQ(button->image(kit::ControlState::highlighted), placeholder);
  EXPECT_EQ(button->image(kit::ControlState::normal), nullptr) << "other states are left alone";

  ASSERT_TRUE(waitFor([&] { return viewOutcome.calls && buttonOutcome.calls; }));
  EXPECT_EQ(colourOf(imageView->image()), kRed);
  EXPECT_EQ(colourOf(button->image(kit::ControlState::highlighted)), kBlue);
  EXPECT_EQ(viewOutcome.image, imageView->image());
  EXPECT_EQ(viewOutcome.error, std::nullopt);
  EXPECT_EQ(viewOutcome.url, url("/img/red.png"));
  EXPECT_EQ(buttonOutcome.calls, 1);
}

// A second view is served from memory at once; a new loader on the same folder from disk.
TEST_F(ImageLoaderTest, LoadedImagesAreServedFromMemoryThenFromDisk) {
  const std::string red = url("/img/red.png");
  {
    auto loader = makeLoader();
    Outcome first;
    loader->setImage(*std::make_shared<kit::ImageView>(), red, placeholder, first.recorder());
    ASSERT_TRUE(waitFor([&] { return first.calls == 1; }));

    auto again = std::make_shared<kit::ImageView>();
    Outcome second;
    loader->setImage(*again, red, placeholder, second.recorder());
    EXPECT_EQ(colourOf(again->image()), kRed) << "from memory, without waiting";
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(loader->diskCacheSize(), pngOf(kRed).size());
    EXPECT_EQ(kit::readFile(temp / "Caches" / "ImageCache" / kit::md5Hex(red)), pngOf(kRed));
  }
  auto restarted = makeLoader();
  auto view = std::make_shared<kit::ImageView>();
  Outcome fromDisk;
  restarted->setImage(*view, red, placeholder, fromDisk.recorder());
  EXPECT_EQ(view->image(), placeholder) << "the disk is read off the main thread";
  ASSERT_TRUE(waitFor([&] { return fromDisk.calls == 1; }));
  EXPECT_EQ(colourOf(view->image()), kRed);
  EXPECT_EQ(requestsFor("/img/red.png"), 1u);
}

// A cell reused for another URL before its first image arrived shows only the second image.
TEST_F(ImageLoaderTest, ReusedViewNeverShowsTheOlderImage) {
  auto loader = makeLoader();
  auto cell = std::make_shared<kit::ImageView>();
  Outcome stale, latest;
  loader->setImage(*cell, url("/img/held.png"), placeholder, stale.recorder());
  ASSERT_TRUE(waitFor([&] { return requestsFor("/img/held.png") == 1; }));

  loader->setImage(*cell, url("/img/blue.png"), placeholder, latest.recorder());
  ASSERT_TRUE(waitFor([&] { return latest.calls == 1; }));
  EXPECT_EQ(colourOf(cell->image()), kBlue);

  // Let the older image come; once another view has received it, the cell must still be blue.
  letHeldRequestsGo();
  auto other = std::make_shared<kit::ImageView>();
  Outcome witness;
  loader->setImage(*other, url("/img/held.png"), placeholder, witness.recorder());
  ASSERT_TRUE(waitFor([&] { return witness.calls == 1; }));
  EXPECT_EQ(colourOf(other->image()), kGreen);
  EXPECT_EQ(colourOf(cell->image()), kBlue);
  EXPECT_EQ(stale.calls, 0);
}

// A failed load reports why and keeps the placeholder; nothing reaches the disk cache.
TEST_F(ImageLoaderTest, FailedLoadsKeepThePlaceholder) {
  struct Case {
    std::string url;
    std::string domain;
    int code;
  };
  const std::vector<Case> cases = {
      {url("/img/missing.png"), kImageLoaderErrorDomain, static_cast<int>(ImageLoaderErrorCode::badResponse)},
      {url("/img/text"), kImageLoaderErrorDomain, static_cast<int>(ImageLoaderErrorCode::undecodable)},
      {"", kImageLoaderErrorDomain, static_cast<int>(ImageLoaderErrorCode::emptyUrl)},
      {"ftp://127.0.0.1/a.png", "NSURLErrorDomain", -1002},
  };
  auto loader = makeLoader();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto view = std::make_shared<kit::ImageView>();
    Outcome outcome;
    loader->setImage(*view, c.url, placeholder, outcome.recorder());
    ASSERT_TRUE(waitFor([&] { return outcome.calls == 1; }));
    EXPECT_EQ(outcome.image, nullptr);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->domain, c.domain);
    EXPECT_EQ(outcome.error->code, c.code);
    EXPECT_EQ(view->image(), placeholder);
  }
  EXPECT_EQ(loader->diskCacheSize(), 0u);
}

// Clearing empties the disk cache only: memory still serves what it holds.
TEST_F(ImageLoaderTest, DiskCacheSizeAndClearing) {
  auto loader = makeLoader();
  EXPECT_EQ(loader->diskCacheSize(), 0u);
  Outcome red, blue;
  loader->setImage(*std::make_shared<kit::ImageView>(), url("/img/red.png"), placeholder, red.recorder());
  loader->setImage(*std::make_shared<kit::ImageView>(), url("/img/blue.png"), placeholder, blue.recorder());
  ASSERT_TRUE(waitFor([&] { return red.calls && blue.calls; }));
  EXPECT_EQ(loader->diskCacheSize(), pngOf(kRed).size() + pngOf(kBlue).size());

  bool cleared = false;
  loader->clearDiskCache([&] { cleared = true; });
  ASSERT_TRUE(waitFor([&] { return cleared; }));
  EXPECT_EQ(loader->diskCacheSize(), 0u);

  auto view = std::make_shared<kit::ImageView>();
  loader->setImage(*view, url("/img/red.png"), placeholder);
  EXPECT_EQ(colourOf(view->image()), kRed);
  EXPECT_EQ(requestsFor("/img/red.png"), 1u);
}

// A damaged cache file is fetched again and replaced.
TEST_F(ImageLoaderTest, DamagedCacheFileIsFetchedAgain) {
  const std::string red = url("/img/red.png");
  ASSERT_TRUE(
      kit::writeFileAtomically(temp / "Caches" / "ImageCache" / kit::md5Hex(red), std::string_view("garbage")).ok());
  auto loader = makeLoader();
  auto view = std::make_shared<kit::ImageView>();
  Outcome outcome;
  loader->setImage(*view, red, placeholder, outcome.recorder());
  ASSERT_TRUE(waitFor([&] { return outcome.calls == 1; }));
  EXPECT_EQ(colourOf(view->image()), kRed);
  EXPECT_EQ(requestsFor("/img/red.png"), 1u);
  EXPECT_EQ(loader->diskCacheSize(), pngOf(kRed).size()) << "waits for the write";
  EXPECT_EQ(kit::readFile(temp / "Caches" / "ImageCache" / kit::md5Hex(red)), pngOf(kRed));
}

// A photo decodes only as large as its view shows it, keeping its size in points; a larger view
// gets a larger decode, from the cached file.
TEST_F(ImageLoaderTest, PhotosDecodeToTheSizeTheirViewShows) {
  const std::string photo = url("/img/photo.jpg");
  auto loader = makeLoader();
  struct Case {
    kit::Size viewPoints;  // at the screen's scale 2
    int pixelWidth;
    bool atOnce;
  };
  const Case cases[] = {
      {{100, 75}, 270, false},    // 200 x 150 pixels wanted: a quarter covers them
      {{60, 40}, 270, true},      // smaller: the cached quarter serves it
      {{250, 200}, 540, false},   // 500 x 400: decoded again at a half
      {{600, 400}, 1080, false},  // more than the photo has: full size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewPoints.width);
    auto view = std::make_shared<kit::ImageView>(kit::Rect({0, 0}, c.viewPoints));
    Outcome outcome;
    loader->setImage(*view, photo, placeholder, outcome.recorder());
    EXPECT_EQ(outcome.calls == 1, c.atOnce);
    ASSERT_TRUE(waitFor([&] { return outcome.calls == 1; }));
    ASSERT_NE(view->image(), nullptr);
    EXPECT_EQ(view->image()->pixelWidth(), c.pixelWidth);
    EXPECT_EQ(view->image()->size(), (kit::Size{1080, 800}));
  }
  EXPECT_EQ(requestsFor("/img/photo.jpg"), 1u);
}

}  // namespace
}  // namespace services
