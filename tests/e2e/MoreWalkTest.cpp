#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "account/FeedbackVC.h"
#include "account/MoreViewController.h"
#include "account/SettingVC.h"
#include "core/helpers/FuncPublic.h"
#include "home/AddCardVC.h"
#include "home/CardListVC.h"
#include "home/KidInfoVC.h"
#include "home/ParentDetailVC.h"
#include "home/UserInfoVC.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/Switch.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkTest.h"
#include "widgets/XMTextView.h"

namespace e2e {
namespace {

// The demo parent who has not filled in a profile yet.
constexpr const char* kNamelessParent = "13800000017";
// The home tab shows and asks for a name within this time of the login.
constexpr auto kAskTime = std::chrono::seconds(3);
constexpr int kMoreTab = 3;
// A screen pushed from the more tab covers at least this share of it.
constexpr double kScreenChange = 0.2;
// An alert, a sheet or a toast changes at least this share of the window.
constexpr double kStepChange = 0.02;
// Long enough for a sheet to slide in or an alert to fade in on a twin's clock.
constexpr double kShowSeconds = 1;
// A line of text changed in a row changes at least this share of the row.
constexpr double kTextChange = 0.01;
// The more tab's first row, the user's avatar, nickname and account.
constexpr kit::Point kUserRow(kScreenWidth / 2, kit::NavigationBar::height + MoreViewController::headerRowHeight / 2);
const kit::Rect kUserNickname(71, kit::NavigationBar::height + 12, kScreenWidth - 96, 20);
// The middle of a list's first row below the navigation bar.
constexpr double kFirstRowMiddle = 24;
// The middle of the grey gap below the feedback form's photos.
constexpr double kGapMiddle = 8;
// A figure changed in a value ("0.01MB" to "0.00MB") changes at least this share of its area.
constexpr double kDigitChange = 0.004;
// A card number no demo account holds.
constexpr const char* kNewCard = "20261214";

// The band of the window a row stands in, across the screen.
kit::Rect rowBand(kit::Point rowCentre) { return {0, rowCentre.y - 15, kScreenWidth, 30}; }

// The demo parent walks the more tab: the profile, the child with its family and a parent's
// cards, the settings, feedback and the help page.
class MoreWalkTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    more_ = std::make_unique<ScreenTwin>(navigated(std::make_shared<MoreViewController>()));
  }
  void TearDown() override {
    more_.reset();
    WalkTest::TearDown();
  }

  // Logs the demo parent in and opens the more tab.
  void openMoreTab(const std::string& walk) {
    ASSERT_NO_FATAL_FAILURE(logIn(kDemoParent, walk));
    step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens");
  }
  void openRow(const std::string& row) { step(more_->centreOfText(row), kScreenChange, row + " opens its screen"); }

  std::unique_ptr<ScreenTwin> more_;
};

TEST_F(MoreWalkTest, ANewNicknameIsSavedAndShownOnTheTabAndInTheProfile) {
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-profile"));
  window_->screenshot("more-profile-1-tab");
  const kit::Data tabBefore = window_->settledPng();
  step(kUserRow, kScreenChange, "the user row opens the profile");
  window_->screenshot("more-profile-2-form");
  const kit::Data formBefore = window_->settledPng();

  const auto profile = std::make_shared<UserInfoVC>();
  ScreenTwin twin(navigated(profile));
  const kit::Point nicknameRow = twin.centreOfText("昵称");
  profile->editText(101);
  ASSERT_TRUE(twin.waitForText("确定")) << "the twin's nickname alert opens";
  twin.runFor(kShowSeconds);

  step(nicknameRow, kStepChange, "the nickname row asks for the new name");
  window_->type("Lele");
  window_->screenshot("more-profile-3-typed");
  step(twin.centreOfText("确定"), kStepChange, "the alert closes");
  step(kRightButton, kScreenChange, "保存 saves and leads back to the tab");
  window_->screenshot("more-profile-4-saved");
  EXPECT_GT(changeIn(tabBefore, kUserNickname), kTextChange) << "the tab shows the new nickname";

  step(kUserRow, kScreenChange, "the profile opens again");
  window_->screenshot("more-profile-5-reopened");
  EXPECT_GT(changeIn(formBefore, rowBand(nicknameRow)), kTextChange) << "the service keeps the new nickname";
}

TEST_F(MoreWalkTest, TheChildsFamilyLeadsToAParentWhoseCardsAreAddedAndDeleted) {
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-child"));
  openRow("我的孩子");
  window_->screenshot("more-child-1-kid");
  {
    ScreenTwin kid(navigated(std::make_shared<KidInfoVC>()));
    step(kid.centreOfText("孩子的家长"), kScreenChange, "the parents row opens the child's parents");
  }
  window_->screenshot("more-child-2-parents");
  step({kScreenWidth / 2, kit::NavigationBar::height + kFirstRowMiddle}, kScreenChange, "a parent opens");
  window_->screenshot("more-child-3-parent");
  {
    ScreenTwin parent(navigated(std::make_shared<ParentDetailVC>()));
    step(parent.centreOfText("考勤卡管理"), kScreenChange, "the card row opens the parent's cards");
  }
  window_->screenshot("more-child-4-cards");
  const kit::Data cardsBefore = window_->settledPng();

  step(kRightButton, kScreenChange, "添加 opens the card form");
  {
    ScreenTwin form(navigated(std::make_shared<AddCardVC>()));
    window_->click(form.centreOf<kit::TextField>());
  }
  window_->type(kNewCard);
  window_->screenshot("more-child-5-number");
  step(kRightButton, kScreenChange, "完成 adds the card and leads back to the list");
  window_->screenshot("more-child-6-added");

  // The co-parent holds one card, so the new one stands second.
  const auto cards = std::make_shared<CardListVC>();
  cards->setCardList(kit::Value::array({kit::Value{{"id", 1}, {"no", "1"}}, kit::Value{{"id", 2}, {"no", "2"}}}));
  ScreenTwin list(navigated(cards));
  const kit::Point newRow = list.centreOfText("2");
  EXPECT_GT(changeIn(cardsBefore, rowBand(newRow)), kTextChange) << "the list shows the new card";
  cards->confirmDelete(1);
  ASSERT_TRUE(list.waitForText("删除")) << "the twin asks before deleting";
  list.runFor(kShowSeconds);
  step(newRow, kStepChange, "the new card asks to be deleted");
  window_->screenshot("more-child-7-confirm");
  step(list.centreOfText("删除"), kStepChange, "删除 deletes the card");
  window_->screenshot("more-child-8-deleted");
  EXPECT_LT(changeIn(cardsBefore, rowBand(newRow)), kTextChange) << "the list is as it was";
  back();
  window_->screenshot("more-child-9-count");
}

TEST_F(MoreWalkTest, SettingsClearTheCacheAndThePushChoiceSurvivesARestart) {
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-settings"));
  openRow("系统设置");
  window_->screenshot("more-settings-1-rows");

  const auto settings = std::make_shared<SettingVC>();
  ScreenTwin twin(navigated(settings));
  const kit::Point cacheRow = twin.centreOfText("清除缓存");
  const kit::Point aboutRow = twin.centreOfText("关于我们");
  const kit::Point pushSwitch = twin.centreOfView(settings->pushwitch().get());
  const kit::Rect switchArea(pushSwitch.x - 25, pushSwitch.y - 15, 50, 30);
  settings->didSelectRowAtIndexPath(*settings->mTableView(), kit::IndexPath::forRow(SettingVC::cacheRow, 0));
  ASSERT_TRUE(twin.waitForText("是")) << "the twin asks before clearing";
  twin.runFor(kShowSeconds);

  const kit::Data cacheBefore = window_->settledPng();
  step(cacheRow, kStepChange, "清除缓存 asks first");
  window_->screenshot("more-settings-2-confirm");
  step(twin.centreOfText("是"), kStepChange, "是 clears the cache");
  window_->screenshot("more-settings-3-cleared");
  const kit::Rect cacheSize(kScreenWidth - 230, cacheRow.y - 15, 200, 30);
  EXPECT_GT(changeIn(cacheBefore, cacheSize), kDigitChange) << "the cache row shows 0.00MB";

  const kit::Data pushOn = window_->settledPng();
  window_->click(pushSwitch);
  EXPECT_TRUE(comesToChange(pushOn, switchArea, kScreenChange)) << "the push switch turns off";
  window_->screenshot("more-settings-4-push-off");
  const kit::Data pushOff = window_->settledPng();

  step(aboutRow, kScreenChange, "关于我们 opens the web viewer");
  window_->screenshot("more-settings-5-about");
  back();

  ASSERT_NO_FATAL_FAILURE(restart());
  step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens after the restart");
  openRow("系统设置");
  window_->screenshot("more-settings-6-restarted");
  EXPECT_LT(changeIn(pushOff, switchArea), kTextChange) << "the push switch stays off";
}

TEST_F(MoreWalkTest, FeedbackIsSentAndTheHelpPageOpens) {
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-feedback"));
  openRow("意见反馈");
  window_->screenshot("more-feedback-1-form");
  {
    const auto feedback = std::make_shared<FeedbackVC>();
    ScreenTwin twin(navigated(feedback));
    window_->click(twin.centreOfView(feedback->textView().get()));
    window_->type("Please open the playground earlier on Fridays.");
    window_->screenshot("more-feedback-2-written");
    // The keyboard covers 提交 until a tap on the form's grey gap below the photos puts it away.
    const kit::View& photos = *feedback->collectionView();
    step(photos.convertPointToView({photos.bounds().width() / 2, photos.bounds().height() + kGapMiddle}, nullptr),
         kScreenChange, "the keyboard goes away");
    step(twin.centreOfView(feedback->submitBtn().get()), kStepChange, "the feedback is sent and the form closes");
  }
  window_->screenshot("more-feedback-3-sent");

  openRow("使用帮助");
  window_->screenshot("more-help-1-page");
}

TEST_F(MoreWalkTest, AParentWithoutANameIsAskedForOneAndFillsInTheProfile) {
  ASSERT_NO_FATAL_FAILURE(submitLogin(*window_, kNamelessParent, "more-nameless-login"));
  std::this_thread::sleep_for(kAskTime);
  window_->screenshot("more-nameless-1-asked");
  {
    ScreenTwin twin(navigated(std::make_shared<kit::ViewController>()));
    FuncPublic::ShowAlertView("请先完善用户信息");
    ASSERT_TRUE(twin.waitForText("确定")) << "the twin asks too";
    twin.runFor(kShowSeconds);
    step(twin.centreOfText("确定"), kStepChange, "确定 closes the question");
  }
  // The home tab has opened the profile editor under its question.
  window_->screenshot("more-nameless-2-form");

  const auto profile = std::make_shared<UserInfoVC>();
  ScreenTwin twin(navigated(profile));
  const kit::Point nicknameRow = twin.centreOfText("昵称");
  const kit::Point nameRow = twin.centreOfText("姓名");
  profile->editText(101);
  ASSERT_TRUE(twin.waitForText("确定")) << "the twin's alert opens";
  twin.runFor(kShowSeconds);
  const kit::Point ok = twin.centreOfText("确定");
  for (const auto& [row, typed] : {std::pair{nicknameRow, "Doudou Mama"}, std::pair{nameRow, "Zhou Li"}}) {
    step(row, kStepChange, "a name row asks for the name");
    window_->type(typed);
    step(ok, kStepChange, "the alert closes");
  }
  window_->screenshot("more-nameless-3-filled");
  step(kRightButton, kScreenChange, "保存 saves and leads back to the home tab");
  window_->screenshot("more-nameless-4-home");
  EXPECT_TRUE(showsTabBar(*window_)) << "no question dims the home tab: " << TabBarLook(*window_);
}

}  // namespace
}  // namespace e2e
