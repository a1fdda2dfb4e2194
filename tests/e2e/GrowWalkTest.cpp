#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/MoreViewController.h"
#include "app/frame/PmrNaviViewController.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

// A praise, a comment or a new record changes at least this share of the window.
constexpr double kStepChange = 0.005;
// The newest demo record of the demo parent's child, with one photo.
constexpr const char* kNewestRecord = "周末的户外野餐";
// Where the composer's text input takes a click.
constexpr kit::Point kComposerText(kScreenWidth / 2, kit::NavigationBar::height + 50);

// The newest demo record of the demo parent's child as a feed row lays it out: a line of text, the
// height and weight, one photo. The twins are not logged in, so they have no records to ask.
std::shared_ptr<GrowCell> newestRecordCell() {
  auto cell = std::make_shared<GrowCell>();
  cell->loadDataInfo(GrowModel::saveGrowData({{"id", 1},
                                              {"content", kNewestRecord},
                                              {"height", "101"},
                                              {"weight", "16.2"},
                                              {"piclist", kit::Value::array({{{"type", "0"}, {"res", "p.jpg"}}})}},
                                             false),
                     0);
  return cell;
}

// The window point of the centre of `view`, a part of `cell` drawn with its top left at `cellOrigin`.
kit::Point inCell(const GrowCell& cell, const kit::View& view, kit::Point cellOrigin) {
  const kit::Point centre = view.convertPointToView(view.bounds().center(), &cell);
  return {cellOrigin.x + centre.x, cellOrigin.y + centre.y};
}

// The feed's first row starts under its header: the banner, 0.48 of the width, and 30 points more.
constexpr kit::Point kFeedRow(0, kit::NavigationBar::height + 0.48 * kScreenWidth + 30);

// The add menu's photo-record card, the upper of its two cards centred over the feed. (A twin of the
// feed, never logged in, is not released when the test ends.)
kit::Point photoRecordCard() {
  const double side = 0.27 * (kScreenWidth - 180);
  return {kScreenWidth / 2, kit::NavigationBar::height + (kScreenHeight - 2 * side - 45) / 2 + side / 2};
}

// The demo parent walks the growth tab: the feed with its photos, a praise, a comment through the
// bar, a record's detail and its photo full screen, a text record written and sent; then the
// child's album from the more tab.
class GrowWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
    window_ = openWindow("parent");
    window_->moveTo(0, 0);
  }
  void TearDown() override {
    if (window_) {
      EXPECT_EQ(window_->close(), 0);
    }
    window_.reset();
    surroundings_.reset();
    AppWindowTest::TearDown();
  }

  // Clicks `point` and waits until the window changed by `share` and what it asked for arrived.
  void step(kit::Point point, double share, const std::string& what) { e2e::step(*window_, point, share, what); }

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<AppWindow> window_;
};

TEST_F(GrowWalkTest, TheParentPraisesCommentsOpensAPhotoAndPostsARecordThenSeesTheAlbum) {
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, "13800000001", "grow-login", std::nullopt));

  // Where the first record's buttons, text and photo lie: in the feed under its header, in the
  // detail at the top of the list.
  const kit::Point detailRow(0, kit::NavigationBar::height);
  const auto first = newestRecordCell();
  ASSERT_FALSE(first->mediaArea()->subviews().empty()) << "the record has a photo";
  const kit::Point praise = inCell(*first, *first->praisebtn(), kFeedRow);
  const kit::Point comment = inCell(*first, *first->commentbtn(), kFeedRow);
  const kit::Point text = inCell(*first, *first->contentLabel(), kFeedRow);
  const kit::Point photo = inCell(*first, *first->mediaArea()->subviews().front(), detailRow);
  const kit::Point photoRecord = photoRecordCard();

  step(tabBarItem(kGrowTab), kScreenChange, "the growth tab shows its feed");
  window_->screenshot("grow-1-feed");

  step(praise, kStepChange, "the praise shows under the record");
  window_->screenshot("grow-2-praised");

  step(comment, kStepChange, "the comment bar rises with the keyboard");
  window_->type("What a sunny day");
  window_->screenshot("grow-3-comment-bar");
  stepByReturn(*window_, kStepChange, "the comment is sent and shows under the record");
  EXPECT_TRUE(showsTabBar(*window_)) << "the tab bar comes back as the bar goes";
  window_->screenshot("grow-4-commented");

  step(text, kScreenChange, "the record's detail opens");
  window_->screenshot("grow-5-detail");
  step(photo, kScreenChange, "the photo opens full screen");
  window_->screenshot("grow-6-photo");
  step({kScreenWidth / 2, kScreenHeight / 2}, kScreenChange, "a tap closes the photo");
  window_->click(kBackButton);
  ASSERT_TRUE(showsTabBar(*window_)) << "the back button leads to the feed";

  step(kRightButton, kScreenChange, "the add menu opens");
  window_->screenshot("grow-7-add-menu");
  step(photoRecord, kScreenChange, "the composer opens");
  window_->click(kComposerText);
  window_->type("First ride on a bike without help");
  window_->screenshot("grow-8-composer");
  step(kRightButton, kScreenChange, "the record is sent and the feed shows again");
  EXPECT_TRUE(showsTabBar(*window_));
  window_->screenshot("grow-9-posted");
  const kit::Data posted = window_->settledPng();

  step(tabBarItem(kMoreTab), kScreenChange, "the more tab shows");
  const auto more = std::make_shared<MoreViewController>();
  ScreenTwin moreTwin(PmrNaviViewController::withRootViewController(more));
  step(moreTwin.centreOfText("宝贝相册"), kScreenChange, "the album opens");
  window_->screenshot("grow-10-album");

  // A restart shows the sent record at the top of the feed again, from the service.
  EXPECT_EQ(window_->close(), 0);
  window_ = openWindow("parent");
  window_->moveTo(0, 0);
  ASSERT_TRUE(showsTabBar(*window_));
  step(tabBarItem(kGrowTab), kScreenChange, "the growth tab shows its feed after the restart");
  window_->screenshot("grow-11-restarted");
  const kit::Rect newestRow(0, kFeedRow.y, kScreenWidth, 60);
  EXPECT_LT(WindowPixels(window_->settledPng()).differenceFrom(WindowPixels(posted), newestRow), kStepChange)
      << "the sent record stays at the top";
}

}  // namespace
}  // namespace e2e
