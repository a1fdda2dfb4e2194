#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupDetailVC.h"
#include "feeds/circle/GroupFeed.h"
#include "feeds/circle/GroupHomeVC.h"
#include "feeds/comments/GroupCommentBar.h"
#include "kit/gfx/Color.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

// The newest class post (text only, nobody's praise yet) and a school post with a photo, then
// one with a comment by a parent of another class.
constexpr int kNewestRow = 0;
constexpr int kPhotoRow = 0;
constexpr const char* kCommentedPostId = "11";
constexpr const char* kCommentedPost = "本周五下午进行消防演练，请家长放心。";
constexpr const char* kOthersComment = "收到";
constexpr const char* kOwnComment = "See you there";
constexpr const char* kOwnReply = "Thanks for reading";
constexpr const char* kCircleTile = "园区圈子";

// The class circle's first rows, under the table's header and above where a toast shows.
const kit::Rect kFirstRows(0, 64 + 0.33 * kScreenWidth, kScreenWidth, 200);
// The middle of a toast's panel, 100 points below the window's middle.
const kit::Rect kToastMiddle(kScreenWidth / 2 - 50, kScreenHeight / 2 + 94, 100, 12);
// The first rows' names, texts and avatars, which an empty feed lacks.
constexpr double kInkShare = 0.05;
// The cached rows look as the service's did. A post's relative time may turn over between the two
// looks ("昨天 19:50" becomes "12-13 19:50" at the minute it is a day old), which changes about
// 1 % of the rows; rows that did not show would change at least the ink share.
constexpr double kCachedRowsChange = 0.03;
bool isInk(const kit::Color& color) { return color.red + color.green + color.blue < 500; }
// A toast darkens most of its panel; the rows under it change far less as they settle.
constexpr double kToastShare = 0.3;
// How long a toast takes to come, and how long no second one may come after it went.
constexpr double kQuietSeconds = 3;
// A pushed screen has slid in within this.
constexpr double kSlideSeconds = 1;

// The photo browser's black is all the window shows until the photo comes.
constexpr double kPictureShare = 0.2;
bool isPicture(const kit::Color& color) { return color.red + color.green + color.blue > 60; }

// A twin of the circle home showing `circle`, once its feed has come.
struct CircleTwin {
  explicit CircleTwin(int circle) : home(std::make_shared<GroupHomeVC>()) {
    home->setFlag(circle);
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(home));
    const auto& feed = home->feed(circle);
    loaded = twin->waitFor([&] { return feed->list().size() > 2 && cell(circle, 2); }, kTwinLoad);
  }

  std::shared_ptr<GroupCell> cell(int circle, int row) const {
    return std::dynamic_pointer_cast<GroupCell>(
        home->feed(circle)->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }

  std::shared_ptr<GroupHomeVC> home;
  std::unique_ptr<ScreenTwin> twin;
  bool loaded = false;
};

// A twin of a post's detail, once its comments have come.
struct DetailTwin {
  explicit DetailTwin(const std::string& postId, std::size_t comments) : detail(std::make_shared<GroupDetailVC>()) {
    detail->setGroupID(postId);
    twin = std::make_unique<ScreenTwin>(PmrNaviViewController::withRootViewController(detail));
    loaded = twin->waitFor([&] { return detail->datalist().size() == comments; }, kTwinLoad);
  }

  std::shared_ptr<GroupDetailVC> detail;
  std::unique_ptr<ScreenTwin> twin;
  bool loaded = false;
};

class CircleWalkTest : public HomeFlowWalk {};

TEST_F(CircleWalkTest, AParentPraisesCommentsRepliesDeletesAndOpensAPicture) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("circle", kCircleTile));
  window_->screenshot("circle-1-class");

  {
    CircleTwin classCircle(GroupHomeVC::classCircle);
    ASSERT_TRUE(classCircle.loaded) << "the twin's class circle loads";
    const auto newest = classCircle.cell(GroupHomeVC::classCircle, kNewestRow);
    step(classCircle.twin->centreOfView(newest->praisebtn().get()), stepChange, "the praise shows under the post");
    window_->screenshot("circle-2-praised");
    step(classCircle.twin->centreOfView(newest->commentbtn().get()), stepChange, "the comment bar rises");
    window_->screenshot("circle-3-comment-bar");
  }
  send(kOwnComment, "the comment shows under the post");
  window_->screenshot("circle-4-commented");

  {
    CircleTwin schoolCircle(GroupHomeVC::schoolCircle);
    ASSERT_TRUE(schoolCircle.loaded) << "the twin's school circle loads";
    step(segmentPoint(*schoolCircle.home->segment(), GroupHomeVC::schoolCircle), kScreenChange,
         "the school circle shows");
    window_->screenshot("circle-5-school");

    const auto photoPost = schoolCircle.cell(GroupHomeVC::schoolCircle, kPhotoRow);
    ASSERT_FALSE(photoPost->mediaArea()->subviews().empty()) << "the post shows its photo";
    step(schoolCircle.twin->centreOfView(photoPost->mediaArea()->subviews().front().get()), kScreenChange,
         "the photo opens full screen");
    EXPECT_TRUE(eventually([&] { return WindowPixels(window_->png()).share(kWholeScreen, isPicture) > kPictureShare; },
                           kTwinLoad))
        << "the photo comes, not only the black of the browser";
    window_->screenshot("circle-6-photo");
    step({kScreenWidth / 2, kScreenHeight / 2}, kScreenChange, "a tap closes the photo");

    step(schoolCircle.twin->centreOfText(kCommentedPost), kScreenChange, "the post's detail opens");
  }
  window_->screenshot("circle-7-detail");

  {
    DetailTwin detail(kCommentedPostId, 1);
    ASSERT_TRUE(detail.loaded) << "the twin's detail loads";
    step(detail.twin->centreOfText(kOthersComment), stepChange, "the bar aims at the comment's author");
  }
  window_->screenshot("circle-8-reply-bar");
  send(kOwnReply, "the reply shows under the comment");
  window_->screenshot("circle-9-replied");

  {
    DetailTwin detail(kCommentedPostId, 2);
    ASSERT_TRUE(detail.loaded) << "the twin's detail shows the reply";
    step(detail.twin->centreOfText(kOwnReply), stepChange, "the own reply offers to be deleted");
    window_->screenshot("circle-10-delete-offered");
    detail.detail->didSelectRowAtIndexPath(*detail.detail->tableView(), kit::IndexPath::forRow(1, 0));
    ASSERT_TRUE(detail.twin->waitForText(GroupCommentBar::deleteItem)) << "the twin offers the delete too";
    step(detail.twin->centreOfText(GroupCommentBar::deleteItem), stepChange, "the reply goes");
  }
  window_->screenshot("circle-11-deleted");
  back();
  window_->screenshot("circle-12-back");
}

// With the service gone, the class circle opens from what its first opening cached.
TEST_F(CircleWalkTest, TheClassCircleOpensFromItsCacheWithoutTheService) {
  ASSERT_NO_FATAL_FAILURE(logInAndOpen("circle-offline", kCircleTile));
  ASSERT_TRUE(eventually([&] { return WindowPixels(window_->png()).share(kFirstRows, isInk) > kInkShare; }, kTwinLoad))
      << "the class circle's posts come from the service";
  // On a quick machine the login's toast still shows over the posts: the reference waits for it to go.
  const WindowPixels opened(window_->settledPng());
  eventually([&] { return WindowPixels(window_->png()).differenceFrom(opened, kToastMiddle) > kToastShare; },
             2 * kQuietSeconds);
  const WindowPixels online(window_->settledPng());
  window_->screenshot("circle-offline-1-online");
  back();

  school_->stop();
  const auto toastShows = [&] {
    return WindowPixels(window_->png()).differenceFrom(online, kToastMiddle) > kToastShare;
  };
  // The failure's toast shows only for a moment: the step waits for the screen, not for rest.
  stepAndLook(*window_, tilePoint(kCircleTile), kScreenChange, std::string(kCircleTile) + " opens its screen");
  const auto cachedRows = [&] { return WindowPixels(window_->png()).differenceFrom(online, kFirstRows); };
  eventually([&] { return cachedRows() < kCachedRowsChange; }, kSlideSeconds);
  EXPECT_LT(cachedRows(), kCachedRowsChange) << "the cached posts show at once";
  EXPECT_TRUE(eventually(toastShows, kQuietSeconds)) << "the failure is told";
  window_->screenshot("circle-offline-2-cached");
  EXPECT_TRUE(eventually([&] { return !toastShows(); }, 2 * kQuietSeconds)) << "the toast goes";
  EXPECT_FALSE(eventually(toastShows, kQuietSeconds)) << "the failure is told once";
  back();
  openTile(kCircleTile);
  EXPECT_LT(WindowPixels(window_->settledPng()).differenceFrom(online, kFirstRows), kCachedRowsChange)
      << "the failure lost nothing of the cache";
  window_->screenshot("circle-offline-3-reopened");
}

}  // namespace
}  // namespace e2e
