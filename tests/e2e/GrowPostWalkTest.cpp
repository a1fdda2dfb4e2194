#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/frame/PmrNaviViewController.h"
#include "feeds/circle/GroupFeed.h"
#include "feeds/circle/GroupHomeVC.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowMorePanel.h"
#include "feeds/grow/GrowSendVC.h"
#include "feeds/grow/GrowViewController.h"
#include "kit/data/Row.h"
#include "kit/gfx/Color.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinLogin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr const char* kDevice = "parent";
constexpr const char* kDemoParent = "13800000001";
constexpr const char* kPhotoRecord = "Two pictures from the park";
constexpr const char* kVideoRecord = "Our first film";
constexpr std::size_t kPhotos = 2;
constexpr const char* kFromLibrary = "从相册选择";
// Where the composer's text input takes a click.
constexpr kit::Point kComposerText(kScreenWidth / 2, kit::NavigationBar::height + 50);
// The recorder's round record button, 80 points across, 40 points above the bottom edge.
constexpr kit::Point kRecordButton(kScreenWidth / 2, kScreenHeight - 80);
// Longer than the shortest take the recorder keeps, 2 seconds.
constexpr auto kTakeLength = std::chrono::milliseconds(2500);
// The take is encoded before the composer opens: frame by frame, slowly on a busy machine.
constexpr double kKeepingTake = 90;
// The feed's newest row under its header, down to where a toast shows.
const kit::Rect kNewestRow(0, kit::NavigationBar::height + 0.48 * kScreenWidth + 30, kScreenWidth, 130);
// The photo browser's black is all the window shows until the photo comes.
constexpr double kPictureShare = 0.2;
bool isPicture(const kit::Color& color) { return color.red + color.green + color.blue > 60; }
// A played video's next frame changes at least this share of the window.
constexpr double kFrameChange = 0.01;
// The sync option's tick changes only a little of the window.
constexpr double kTickChange = 0.0002;
// The composer's text area, white, where the feed shows its banner and the recorder black.
const kit::Rect kComposerTop(0, kit::NavigationBar::height + 10, kScreenWidth, 60);
constexpr double kWhiteShare = 0.9;
bool isWhite(const kit::Color& color) { return color.red + color.green + color.blue > 720; }

// A twin of the growth feed, once its records have come.
struct GrowTwin {
  GrowTwin() : feed(std::make_shared<GrowViewController>()) {
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(feed));
    loaded = twin->waitFor([&] { return feed->datalist().size() > 2 && cell(1); }, kTwinLoad);
  }

  std::shared_ptr<GrowCell> cell(int row) const {
    return std::dynamic_pointer_cast<GrowCell>(
        feed->mTableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }
  std::string content(std::size_t row) const { return feed->datalist().at(row)->text("content"); }
  std::shared_ptr<GrowSendVC> composer() const {
    return std::dynamic_pointer_cast<GrowSendVC>(feed->navigationController()->topViewController());
  }

  std::shared_ptr<GrowViewController> feed;
  std::unique_ptr<ScreenTwin> twin;
  bool loaded = false;
};

// The demo parent posts growth records: one with two photos from the camera roll, copied to the
// class circle, and one with a video it records. Each leads the feed, opens full screen or plays,
// and stays after a restart.
class GrowPostWalkTest : public HomeFlowWalk {
 protected:
  void logInToTheGrowthFeed(const std::string& walk) {
    ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, kDemoParent, walk + "-login", std::nullopt));
    shareLoginWithTwins(sandbox_ / kDevice / "home", sandbox_ / kDevice / "keychain.json");
    step(tabBarItem(kGrowTab), kScreenChange, "the growth tab shows its feed");
  }

  // Opens the add menu in the window and in the twin, and answers the twin's card of `tag`.
  const kit::View& addMenuCard(GrowTwin& grow, int tag) {
    step(kRightButton, kScreenChange, "the add menu opens");
    grow.feed->clickAddGrow();
    grow.twin->runFor(kTwinAnimations);
    int card = 0;
    for (const auto& view : grow.feed->cView()->subviews()) {
      if (dynamic_cast<kit::Button*>(view.get()) && card++ == tag) return *view;
    }
    throw std::runtime_error("the add menu has no card " + std::to_string(tag));
  }

  void writeRecord(const std::string& text) {
    window_->click(kComposerText);
    window_->type(text);
  }

  // Sends the composer's record; answers the twin of the feed it then leads, or nothing.
  std::unique_ptr<GrowTwin> sendRecord(const std::string& text, const std::string& screenshot) {
    step(kRightButton, kScreenChange, "the record is sent and the feed shows again");
    window_->screenshot(screenshot);
    auto grow = std::make_unique<GrowTwin>();
    EXPECT_TRUE(grow->loaded) << "the twin's feed loads";
    if (!grow->loaded) return nullptr;
    // The twin shows its own cache first, then the service's page.
    EXPECT_TRUE(grow->twin->waitFor([&] { return grow->content(0) == text; }, kTwinLoad))
        << "the record leads the feed";
    grow->twin->runFor(kTwinLayout);
    return grow;
  }

  // Closes the window and opens it again, logged in still; the feed's first rows come back alike.
  void restartAndCompare(const kit::Data& posted, const std::string& screenshot) {
    EXPECT_EQ(window_->close(), 0);
    window_ = openWindow(kDevice);
    window_->moveTo(0, 0);
    ASSERT_TRUE(showsTabBar(*window_));
    step(tabBarItem(kGrowTab), kScreenChange, "the growth tab shows its feed after the restart");
    const WindowPixels before(posted);
    EXPECT_TRUE(eventually([&] { return WindowPixels(window_->png()).differenceFrom(before, kNewestRow) < stepChange; },
                           kTwinLoad))
        << "the sent record stays at the top";
    window_->screenshot(screenshot);
  }
};

TEST_F(GrowPostWalkTest, TwoPhotosFromTheCameraRollOpenFullScreenAndReachTheClassCircle) {
  ASSERT_NO_FATAL_FAILURE(logInToTheGrowthFeed("growphotos"));
  {
    GrowTwin grow;
    ASSERT_TRUE(grow.loaded) << "the twin's feed loads";
    const kit::View& photoCard = addMenuCard(grow, GrowViewController::photoRecordTag);
    window_->screenshot("growphotos-1-add-menu");
    stepBoth(*grow.twin, photoCard, kScreenChange, "the composer opens");
    const auto composer = grow.composer();
    ASSERT_TRUE(composer) << "the twin shows the composer";
    writeRecord(kPhotoRecord);

    stepBoth(*grow.twin, *composer->addTile(), stepChange, "the add tile offers the sources");
    stepBoth(*grow.twin, *grow.twin->tester().viewWithText(kFromLibrary), kScreenChange, "the camera roll opens");
    const auto grid = grow.twin->tester().find<kit::PhotoGridView>();
    ASSERT_TRUE(grid && grow.twin->waitFor([&] { return grid->pictures().size() >= kPhotos; }, kTwinLoad))
        << "the twin's camera roll shows the demo pictures";
    for (std::size_t photo = 0; photo < kPhotos; ++photo) {
      stepBoth(*grow.twin, *grid->tile(photo), stepChange, "a picture is picked");
    }
    window_->screenshot("growphotos-2-picked");
    stepBoth(*grow.twin, *grow.twin->tester().viewWithText("完成(" + std::to_string(kPhotos) + ")"), kScreenChange,
             "the picked photos join the record");
    ASSERT_TRUE(grow.twin->waitFor([&] { return composer->piclist().size() == kPhotos; }, kTwinLoad))
        << "the twin's composer holds the photos";

    stepBoth(*grow.twin, *composer->morePanel()->moreButton(), stepChange, "the more panel opens");
    step(grow.twin->centreOfView(composer->morePanel()->syncButton().get()), kTickChange,
         "the record is to be copied to the class circle");
    window_->screenshot("growphotos-3-composer");
  }

  const auto grow = sendRecord(kPhotoRecord, "growphotos-4-posted");
  ASSERT_TRUE(grow);
  const kit::Data posted = window_->settledPng();
  const auto record = grow->cell(0);
  ASSERT_GE(record->mediaArea()->subviews().size(), kPhotos) << "the record shows its photos";
  step(grow->twin->centreOfView(record->mediaArea()->subviews().front().get()), kScreenChange,
       "the photo opens full screen");
  EXPECT_TRUE(eventually([&] { return WindowPixels(window_->png()).share(kWholeScreen, isPicture) > kPictureShare; },
                         kTwinLoad))
      << "the photo comes, not only the black of the browser";
  window_->screenshot("growphotos-5-photo");
  step({kScreenWidth / 2, kScreenHeight / 2}, kScreenChange, "a tap closes the photo");

  ASSERT_NO_FATAL_FAILURE(restartAndCompare(posted, "growphotos-6-restarted"));

  step(tabBarItem(kHomeTab), kScreenChange, "the home tab shows");
  openTile("园区圈子");
  window_->screenshot("growphotos-7-class-circle");
  auto circle = std::make_shared<GroupHomeVC>();
  ScreenTwin circleTwin(PmrNaviViewController::withRootViewController(circle));
  const auto& classFeed = circle->feed(GroupHomeVC::classCircle);
  EXPECT_TRUE(circleTwin.waitFor(
      [&] { return !classFeed->list().empty() && classFeed->list().front()->text("content") == kPhotoRecord; },
      kTwinLoad))
      << "the copy leads the class circle";
}

TEST_F(GrowPostWalkTest, ARecordedVideoPlaysFromTheFeedAndStays) {
  ASSERT_NO_FATAL_FAILURE(logInToTheGrowthFeed("growvideo"));
  {
    GrowTwin grow;
    ASSERT_TRUE(grow.loaded) << "the twin's feed loads";
    const kit::View& videoCard = addMenuCard(grow, GrowViewController::videoRecordTag);
    step(grow.twin->centreOfView(&videoCard), kScreenChange, "the recorder opens");
  }
  window_->click(kRecordButton);
  std::this_thread::sleep_for(kTakeLength);
  window_->screenshot("growvideo-1-recording");
  step(kRecordButton, kScreenChange, "the recorder goes");
  ASSERT_TRUE(
      eventually([&] { return WindowPixels(window_->png()).share(kComposerTop, isWhite) > kWhiteShare; }, kKeepingTake))
      << "the take is kept and the composer shows its still";
  writeRecord(kVideoRecord);
  window_->screenshot("growvideo-2-composer");

  const auto grow = sendRecord(kVideoRecord, "growvideo-3-posted");
  ASSERT_TRUE(grow);
  const kit::Data posted = window_->settledPng();
  const auto record = grow->cell(0);
  ASSERT_FALSE(record->mediaArea()->subviews().empty()) << "the record shows its video's still";
  step(grow->twin->centreOfView(record->mediaArea()->subviews().front().get()), kScreenChange,
       "the video player opens");
  const WindowPixels playing(window_->png());
  EXPECT_TRUE(eventually(
      [&] { return WindowPixels(window_->png()).differenceFrom(playing, kWholeScreen) > kFrameChange; }, kTwinLoad))
      << "the video plays";
  window_->screenshot("growvideo-4-playing");
  EXPECT_TRUE(eventually([&] { return showsTabBar(*window_); }, kTwinLoad)) << "the player goes when the video ends";

  ASSERT_NO_FATAL_FAILURE(restartAndCompare(posted, "growvideo-5-restarted"));
}

}  // namespace
}  // namespace e2e
