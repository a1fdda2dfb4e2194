/*
 * Drives the running application window through the more tab as demo parents, and checks each step
 * by how much of the settled window's pixels changed. The points it clicks come from ScreenTwin
 * instances, which hold in-process copies of the same view controllers: a row's text or view is
 * found in the twin, and that position is clicked in the window. Some twin controllers are prodded
 * directly so that their alert or question opens, which lets the buttons inside it be located
 * before the window is clicked. One test reads the service's stored feedback file instead of
 * pixels, and one restarts the application to see a setting survive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "account/FeedbackVC.h"
#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/SettingVC.h"
#include "core/helpers/FuncPublic.h"
#include "home/cards/AddCardVC.h"
#include "home/cards/CardListVC.h"
#include "home/profile/KidInfoVC.h"
#include "home/profile/ParentDetailVC.h"
#include "home/profile/UserInfoVC.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/Switch.h"
#include "kit/ui/TextField.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "tests/e2e/CameraRoll.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WalkTest.h"
#include "widgets/XMTextView.h"

namespace e2e {
namespace {

// The demo parent who has not filled in a profile yet.
constexpr const char* kNamelessParent = "13800000017";
// The home tab shows and asks for a name within this time of the login.
constexpr auto kAskTime = std::chrono::seconds(3);
// An alert, a sheet or a toast changes at least this share of the window.
constexpr double kStepChange = 0.02;
// A line of text changed in a row changes at least this share of the row.
constexpr double kTextChange = 0.01;
// The more tab's first row, the user's avatar, nickname and account.
constexpr kit::Point kUserRow(kScreenWidth / 2, kit::NavigationBar::height + MoreViewController::headerRowHeight / 2);
// The area of the tab's first row that shows the nickname; the tab screenshot taken before the
// profile opens is compared with the tab after saving, inside this area.
const kit::Rect kUserNickname(71, kit::NavigationBar::height + 12, kScreenWidth - 96, 20);
// The middle of a list's first row below the navigation bar.
constexpr double kFirstRowMiddle = 24;
// A figure changed in a value ("0.01MB" to "0.00MB") changes at least this share of its area.
constexpr double kDigitChange = 0.004;
// A card number no demo account holds.
constexpr const char* kNewCard = "20261214";
// Typed into the feedback form and later matched exactly against the stored entry's "content".
constexpr const char* kFeedback = "Please open the playground earlier on Fridays.";
// How many pictures are picked; it also builds the "完成(2)" button text and is the expected length
// of the stored "reslist".
constexpr std::size_t kPhotos = 2;
// Time for the service to store what the window sent, after the form closed.
constexpr double kServiceSeconds = 10;

// The band of the window a row stands in, across the screen.
kit::Rect rowBand(kit::Point rowCentre) { return {0, rowCentre.y - 15, kScreenWidth, 30}; }

// The demo parent walks the more tab: the profile, the child with its family and a parent's
// cards, the settings, feedback and the help page.
class MoreWalkTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    // The more-tab twin is made after the base setup, and TearDown releases it before the base
    // teardown.
    more_ = std::make_unique<ScreenTwin>(navigated(std::make_shared<MoreViewController>()));
  }
  void TearDown() override {
    more_.reset();
    WalkTest::TearDown();
  }

  // Logs the demo parent in and opens the more tab.
  void openMoreTab(const std::string& walk) {
    // An ASSERT failure inside a void helper only leaves the helper, so the tests also wrap
    // openMoreTab in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NO_FATAL_FAILURE(logIn(kDemoParent, walk));
    step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens");
  }
  // The row's position comes from the more-tab twin, so the click relies on the twin laying out
  // the tab as the window does.
  void openRow(const std::string& row) { step(more_->centreOfText(row), kScreenChange, row + " opens its screen"); }
  // Binds the free e2e::stepBoth to this test's window.
  void stepBoth(ScreenTwin& twin, const kit::View& view, double share, const std::string& what) {
    e2e::stepBoth(*window_, twin, view, share, what);
  }
  // The service's latest stored feedback; null while it has none.
  kit::Value lastFeedback() const {
    std::ifstream in(school_->dataFolder() / "feedback.jsonl");
    // Keeps the last non-empty line, so blank lines between or after entries are skipped; a
    // missing file gives no lines and so a null value.
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
      if (!line.empty()) last = line;
    }
    // The caller checks is_object on the result, so neither an empty file nor a line that does not
    // parse to an object counts as stored feedback.
    return last.empty() ? kit::Value() : kit::Value::parse(last, nullptr, false);
  }

  std::unique_ptr<ScreenTwin> more_;
};

TEST_F(MoreWalkTest, ANewNicknameIsSavedAndShownOnTheTabAndInTheProfile) {
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-profile"));
  window_->screenshot("more-profile-1-tab");
  const kit::Data tabBefore = window_->settledPng();
  step(kUserRow, kScreenChange, "the user row opens the profile");
  window_->screenshot("more-profile-2-form");
  const kit::Data formBefore = window_->settledPng();

  // The profile twin supplies the nickname row's position and, once its alert is open, the alert's
  // 确定 button.
  const auto profile = std::make_shared<UserInfoVC>();
  ScreenTwin twin(navigated(profile));
  // Read before the alert opens, while the row is not yet covered.
  const kit::Point nicknameRow = twin.centreOfText("昵称");
  profile->editText(101);
  ASSERT_TRUE(twin.waitForText("确定")) << "the twin's nickname alert opens";
  // Lets the alert finish appearing so that the position of 确定 is final.
  twin.runFor(kTwinAnimations);

  // An alert changes only part of the window, so the smaller kStepChange share is used here.
  step(nicknameRow, kStepChange, "the nickname row asks for the new name");
  window_->type("Lele");
  window_->screenshot("more-profile-3-typed");
  step(twin.centreOfText("确定"), kStepChange, "the alert closes");
  step(kRightButton, kScreenChange, "保存 saves and leads back to the tab");
  window_->screenshot("more-profile-4-saved");
  EXPECT_GT(changeIn(tabBefore, kUserNickname), kTextChange) << "the tab shows the new nickname";

  step(kUserRow, kScreenChange, "the profile opens again");
  window_->screenshot("more-profile-5-reopened");
  // The reopened form is compared with the one before the edit in the nickname row's band, so a
  // change there shows the service kept the name.
  EXPECT_GT(changeIn(formBefore, rowBand(nicknameRow)), kTextChange) << "the service keeps the new nickname";
}

TEST_F(MoreWalkTest, TheChildsFamilyLeadsToAParentWhoseCardsAreAddedAndDeleted) {
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-child"));
  openRow("我的孩子");
  window_->screenshot("more-child-1-kid");
  {
    // The scoped twins only supply one click each and are dropped as soon as their screen has been
    // left.
    ScreenTwin kid(navigated(std::make_shared<KidInfoVC>()));
    step(kid.centreOfText("孩子的家长"), kScreenChange, "the parents row opens the child's parents");
  }
  window_->screenshot("more-child-2-parents");
  // No twin is built for the parents list; its first row is clicked at a fixed offset below the
  // navigation bar.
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
  // The click above has given the field the caret, so the typing goes into it after the twin is
  // gone.
  window_->type(kNewCard);
  window_->screenshot("more-child-5-number");
  step(kRightButton, kScreenChange, "完成 adds the card and leads back to the list");
  window_->screenshot("more-child-6-added");

  // The co-parent holds one card, so the new one stands second.
  const auto cards = std::make_shared<CardListVC>();
  // With two cards numbered "1" and "2", the twin's second row stands where the window's new card
  // does, so the position of "2" is that row.
  cards->setCardList(kit::Value::array({kit::Value{{"id", 1}, {"no", "1"}}, kit::Value{{"id", 2}, {"no", "2"}}}));
  ScreenTwin list(navigated(cards));
  const kit::Point newRow = list.centreOfText("2");
  EXPECT_GT(changeIn(cardsBefore, rowBand(newRow)), kTextChange) << "the list shows the new card";
  // Opens the twin's delete question for the row at index 1, the second row, so that its 删除 button
  // can be located.
  cards->confirmDelete(1);
  ASSERT_TRUE(list.waitForText("删除")) << "the twin asks before deleting";
  list.runFor(kTwinAnimations);
  step(newRow, kStepChange, "the new card asks to be deleted");
  window_->screenshot("more-child-7-confirm");
  step(list.centreOfText("删除"), kStepChange, "删除 deletes the card");
  window_->screenshot("more-child-8-deleted");
  // After the deletion, the row band is again close to the list as it was before the card was
  // added.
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
  // A 50 by 30 area around the switch, because a switch that turns over changes too small a share
  // of the whole window for a step.
  const kit::Rect switchArea(pushSwitch.x - 25, pushSwitch.y - 15, 50, 30);
  // Selecting the cache row on the twin opens its question, which gives the position of "是".
  settings->didSelectRowAtIndexPath(*settings->mTableView(), kit::IndexPath::forRow(SettingVC::cacheRow, 0));
  ASSERT_TRUE(twin.waitForText("是")) << "the twin asks before clearing";
  twin.runFor(kTwinAnimations);

  const kit::Data cacheBefore = window_->settledPng();
  step(cacheRow, kStepChange, "清除缓存 asks first");
  window_->screenshot("more-settings-2-confirm");
  step(twin.centreOfText("是"), kStepChange, "是 clears the cache");
  window_->screenshot("more-settings-3-cleared");
  // The right-hand part of the cache row, where the size figure stands.
  const kit::Rect cacheSize(kScreenWidth - 230, cacheRow.y - 15, 200, 30);
  EXPECT_GT(changeIn(cacheBefore, cacheSize), kDigitChange) << "the cache row shows 0.00MB";

  const kit::Data pushOn = window_->settledPng();
  window_->click(pushSwitch);
  // Waits until the switch area alone has changed by kScreenChange.
  EXPECT_TRUE(comesToChange(pushOn, switchArea, kScreenChange)) << "the push switch turns off";
  window_->screenshot("more-settings-4-push-off");
  // Kept so that after the restart the switch can be compared with how it looked when off.
  const kit::Data pushOff = window_->settledPng();

  step(aboutRow, kScreenChange, "关于我们 opens the web viewer");
  window_->screenshot("more-settings-5-about");
  back();

  ASSERT_NO_FATAL_FAILURE(restart());
  step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens after the restart");
  openRow("系统设置");
  window_->screenshot("more-settings-6-restarted");
  // A small change from the off look means the switch still shows off after the restart.
  EXPECT_LT(changeIn(pushOff, switchArea), kTextChange) << "the push switch stays off";

  {
    const auto again = std::make_shared<SettingVC>();
    // A fresh settings twin for the screen opened after the restart.
    ScreenTwin twin(navigated(again));
    const kit::Point logoutButton = twin.centreOfText("退出登录");
    again->clickLogout();
    ASSERT_TRUE(twin.waitForText("是否退出当前账号？")) << "the twin asks before logging out";
    twin.runFor(kTwinAnimations);
    step(logoutButton, kStepChange, "退出登录 asks first");
    window_->screenshot("more-settings-7-logout");
    step(twin.centreOfText("是"), kScreenChange, "是 logs out");
  }
  EXPECT_TRUE(showsScreen(*window_, screens_->loginPng)) << "the login screen shows";
  window_->screenshot("more-settings-8-login");
  const auto login = std::make_shared<LoginViewController>();
  ScreenTwin loginTwin(login);
  login->tfphone->setText(kDemoParent);
  const kit::Rect phoneArea = rowBand(screens_->phoneField);
  // The window's phone field differs from the empty login screen, while it matches the twin into
  // which the number was set; together these show that the window holds the number.
  EXPECT_GT(changeIn(screens_->loginPng, phoneArea), kTextChange) << "the phone field is not empty";
  EXPECT_LT(changeIn(loginTwin.png(), phoneArea), kTextChange) << "it holds the phone number";
}

TEST_F(MoreWalkTest, FeedbackWithTwoPhotosReachesTheServiceAndTheHelpPageOpens) {
  // Pictures are put in both homes, so the window's camera roll and the twin's both have them.
  fillCameraRoll(windowHome());
  fillCameraRoll(kit::AppPaths::home());
  ASSERT_NO_FATAL_FAILURE(openMoreTab("more-feedback"));
  openRow("意见反馈");
  window_->screenshot("more-feedback-1-form");
  {
    const auto feedback = std::make_shared<FeedbackVC>();
    ScreenTwin twin(navigated(feedback));
    window_->click(twin.centreOfView(feedback->textView().get()));
    window_->type(kFeedback);
    window_->screenshot("more-feedback-2-written");
    // The add tile stands first while no photo is picked; it puts the keyboard away too.
    stepBoth(twin, *feedback->collectionView()->subviews().front(), kScreenChange,
             "the add tile opens the camera roll");
    const auto grid = twin.tester().find<kit::PhotoGridView>();
    // The grid loads its pictures asynchronously; waiting for at least kPhotos keeps
    // grid->tile(photo) in range in the loop below.
    ASSERT_TRUE(grid && twin.waitFor([&] { return grid->pictures().size() >= kPhotos; }, kTwinLoad))
        << "the twin's camera roll shows the demo pictures";
    for (std::size_t photo = 0; photo < kPhotos; ++photo) {
      stepBoth(twin, *grid->tile(photo), kStepChange, "a picture is picked");
    }
    window_->screenshot("more-feedback-3-picked");
    stepBoth(twin, *twin.tester().viewWithText("完成(" + std::to_string(kPhotos) + ")"), kScreenChange,
             "the picked photos join the form");
    window_->screenshot("more-feedback-4-photos");
    step(twin.centreOfView(feedback->submitBtn().get()), kStepChange, "the feedback is sent and the form closes");
  }
  window_->screenshot("more-feedback-5-sent");
  kit::Value stored;
  // Each poll reassigns stored, so the last read file entry stays after the wait.
  EXPECT_TRUE(eventually([&] { return (stored = lastFeedback()).is_object(); }, kServiceSeconds))
      << "the service keeps the feedback";
  EXPECT_EQ(stored.value("content", ""), kFeedback);
  const auto keys = stored.value("reslist", std::vector<std::string>{});
  EXPECT_EQ(keys.size(), kPhotos) << stored.dump();
  // Duplicate keys would shrink the set; for example two equal keys give a set of 1 against 2.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "each photo has a key of its own";

  openRow("使用帮助");
  window_->screenshot("more-help-1-page");
}

TEST_F(MoreWalkTest, AParentWithoutANameIsAskedForOneAndFillsInTheProfile) {
  // Only submits the login, because this parent is met by a question instead of the usual home
  // tab; the sleep gives the question time to appear.
  ASSERT_NO_FATAL_FAILURE(submitLogin(*window_, kNamelessParent, "more-nameless-login"));
  std::this_thread::sleep_for(kAskTime);
  window_->screenshot("more-nameless-1-asked");
  {
    ScreenTwin twin(navigated(std::make_shared<kit::ViewController>()));
    // The same question is shown in an empty twin so that the position of its 确定 can be read.
    FuncPublic::ShowAlertView("请先完善用户信息");
    ASSERT_TRUE(twin.waitForText("确定")) << "the twin asks too";
    twin.runFor(kTwinAnimations);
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
  twin.runFor(kTwinAnimations);
  // Read once and used for the alerts of both rows.
  const kit::Point ok = twin.centreOfText("确定");
  for (const auto& [row, typed] : {std::pair{nicknameRow, "Doudou Mama"}, std::pair{nameRow, "Zhou Li"}}) {
    step(row, kStepChange, "a name row asks for the name");
    window_->type(typed);
    step(ok, kStepChange, "the alert closes");
  }
  window_->screenshot("more-nameless-3-filled");
  step(kRightButton, kScreenChange, "保存 saves and leads back to the home tab");
  window_->screenshot("more-nameless-4-home");
  // On failure, TabBarLook describes what the window showed instead.
  EXPECT_TRUE(showsTabBar(*window_)) << "no question dims the home tab: " << TabBarLook(*window_);
}

}  // namespace
}  // namespace e2e
