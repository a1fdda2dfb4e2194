/*
 * Tests the More tab inside a navigation controller. The tests cover its rows and the settings and
 * feedback screens they open, the settings switches read back from the store after it is reopened,
 * and logout with and without a token. They also cover the feedback form's blank check, photo
 * uploads and rounds, the growing text view, the keyboard bar and the photo limit. Every test
 * starts logged in with the store opened and a user model saved. Uploads go to a held object
 * store, so each test decides when and how every put completes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/FeedbackVC.h"
#include "account/MoreViewController.h"
#include "account/SettingVC.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Image.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Switch.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Window.h"
#include "services/ObjectStore.h"
#include "tests/account/AccountTest.h"
#include "widgets/XMTextView.h"

namespace account_test {
namespace {

// Holds every put until the test finishes it, in any order, as a success or a failure.
class HeldObjectStore : public services::ObjectStore {
 public:
  kit::Result<void> putObject(const std::string&, const std::string& key, const kit::Data&) override {
    // The synchronous put records its key and succeeds immediately.
    keys.push_back(key);
    return {};
  }
  void putObject(const std::string&, const std::string& key, kit::Data, Completion completion) override {
    // The asynchronous put records its key and keeps the completion; nothing completes until the
    // test calls finish.
    keys.push_back(key);
    held.push_back(std::move(completion));
  }
  void finish(std::size_t index, bool succeeded) {
    // index counts puts in the order they were made, across every submission. The completion gets
    // either success or an ObjectStore "refused" error, and at() throws for an index that was
    // never held.
    held.at(index)(succeeded ? kit::Result<void>() : kit::failure(kit::Error::described("ObjectStore", "refused")));
  }
  std::vector<std::string> keys;
  std::vector<Completion> held;
};

class MoreTabTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The store is opened before the login and user model are saved, and tearDownScreens closes it
    // afterwards.
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    logIn("13800138000", "T-1");
    UserModel::saveUserModel({{"id", "42"}, {"account", "13800138000"}, {"easemob_username", "pmr42"}});
    FuncPublic::SaveDefaultInfo(kit::Value{{"name", "13800138000"}, {"pwd", "HASH"}}, "loginInfo");
    // The held store replaces the context's object store before any screen exists that could
    // upload.
    fakeContext->context().objectStore = objectStore;
    navigation = kit::NavigationController::withRootViewController(std::make_shared<MoreViewController>());
    showRoot(navigation);
  }
  void tearDownScreens() override {
    // navigation is released before the store closes, so the screens go away before their store
    // does.
    navigation.reset();
    kit::Store::cleanUp();
  }

  template <class Screen>
  std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
    // The push is animated, and one transition is waited out so the returned screen is already on
    // top.
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
    return screen;
  }
  // Taps the destructive "是" of the action sheet showing now.
  void confirmSheet() {
    ASSERT_TRUE(tester->tapText("是"));
    advance(kit::ActionSheet::slideSeconds);
  }

  std::shared_ptr<HeldObjectStore> objectStore = std::make_shared<HeldObjectStore>();
  std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(MoreTabTest, TheMoreTabListsItsRowsAndOpensSettingsAndFeedback) {
  tester->writeScreenshotNamed("more");
  for (const char* title : {"我的孩子", "宝贝相册", "使用帮助", "推荐分享", "意见反馈", "系统设置"}) {
    // Each row title only has to be found somewhere in the window.
    EXPECT_TRUE(kit::findViewWithText(tester->window(), title)) << title;
  }
  ASSERT_TRUE(tester->tapText("系统设置"));
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(std::dynamic_pointer_cast<SettingVC>(navigation->topViewController()));
  // Popping back before the second tap makes it land on the More list again.
  navigation->popViewController(true);
  advance(kit::ViewController::transitionDuration);
  ASSERT_TRUE(tester->tapText("意见反馈"));
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(std::dynamic_pointer_cast<FeedbackVC>(navigation->topViewController()));
}

TEST_F(MoreTabTest, SettingsShowTheStoredSwitchesAndThePushChoiceSurvivesARestart) {
  auto settings = open(std::make_shared<SettingVC>());
  tester->writeScreenshotNamed("settings");
  EXPECT_TRUE(kit::findViewWithText(tester->window(), "V" + kit::Bundle::shortVersion()));
  // The text finds the button itself before its title label.
  const auto logout = std::dynamic_pointer_cast<kit::Button>(kit::findViewWithText(tester->window(), "退出登录"));
  ASSERT_TRUE(logout);
  EXPECT_EQ(logout->titleLabel()->textColor(), kit::Color::whiteColor()) << "white on the red image";
  // The cache size shows up later, so the test waits for the label to exist and read "0.00MB".
  ASSERT_TRUE(waitFor([&] { return settings->cachelab() && settings->cachelab()->text() == "0.00MB"; }));
  ASSERT_TRUE(settings->pushwitch() && settings->voicewitch());
  EXPECT_TRUE(settings->pushwitch()->isOn());  // nothing stored: on
  EXPECT_TRUE(settings->voicewitch()->isOn());

  // The tap turns push off, which UserModel then reports as "1".
  ASSERT_TRUE(tester->tap(*settings->pushwitch()));
  EXPECT_EQ(UserModel::getPushState(), "1");
  // Closing and reopening the store and then opening a new settings screen shows that the switch
  // is read back from the store.
  kit::Store::cleanUp();
  ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
  navigation->popViewController(true);
  advance(kit::ViewController::transitionDuration);
  settings = open(std::make_shared<SettingVC>());
  EXPECT_FALSE(settings->pushwitch()->isOn());
}

TEST_F(MoreTabTest, LogoutEndsTheLoginAfterTheServiceAgreesAndAtOnceWithoutAToken) {
  // In the accepted and refused cases a logout request is sent, and only the accepted reply ends
  // the login. With no token, nothing is sent and the login ends at once.
  const struct {
    const char* name;
    const char* token;
    int state;
    bool sent;
    bool loggedOut;
  } cases[] = {
      {"accepted", "T-1", 200, true, true},
      {"refused", "T-1", 500, true, false},
      {"no token", "", 200, false, true},
  };
  // The fake answers in the order scripted.
  for (const auto& c : cases) {
    // Only the cases that send a request get a scripted reply, queued in case order.
    if (c.sent) school->script("/Login/logout", kit::Value{{"state", c.state}, {"msg", "退出失败"}});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round logs in again, because the previous round may have ended the login.
    logIn("13800138000", "T-1");
    // Clearing mUserToken gives this round a login without a token.
    if (!*c.token) FuncPublic::SaveDefaultInfo("", "mUserToken");
    const auto before = requestCount("/Login/logout");
    // The counts are taken before the round and compared as differences, so earlier rounds are not
    // counted.
    const int shown = route->loginScreensShown;
    route->loginIsRoot = false;
    open(std::make_shared<SettingVC>());
    ASSERT_TRUE(tester->tapText("退出登录"));
    // The first advance lets the sheet slide in before "是" is tapped.
    advance(kit::ActionSheet::slideSeconds);
    confirmSheet();
    // The logout reply, if there is one, is handled before the counts are read.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(requestCount("/Login/logout") - before, c.sent ? 1u : 0u);
    EXPECT_EQ(route->loginScreensShown - shown, c.loggedOut ? 1 : 0);
    EXPECT_EQ(UserData::isLogin(), !c.loggedOut);
    // The login screen fills in the phone from the kept credentials.
    EXPECT_EQ(FuncPublic::objTostr(FuncPublic::GetDefaultInfo("loginInfo").value("name", kit::Value())), "13800138000");
    // Popping settings and clearing the toast let the next round start from the More list.
    navigation->popViewController(true);
    advance(kit::ViewController::transitionDuration);
    dismissToast();
  }
}

class FeedbackTest : public MoreTabTest {
 protected:
  void SetUp() override {
    MoreTabTest::SetUp();
    feedback = open(std::make_shared<FeedbackVC>());
    // Every feedback post gets this accepted reply.
    school->script("/feedback", kit::Value{{"state", 200}, {"msg", "感谢您的反馈"}});
  }
  // The text and phone are set directly, and the photos are solid 40 × 30 images added without the
  // picker.
  void fillIn(const std::string& text, const std::string& tel, int photos) {
    feedback->textView()->setText(text);
    feedback->phoneNumberTf()->setText(tel);
    std::vector<std::shared_ptr<kit::Image>> images;
    for (int i = 0; i < photos; ++i) images.push_back(kit::Image::filled(kit::Color::rgb(200, 80, 60), {40, 30}));
    feedback->addPhotos(images);
  }
  void submit() {
    feedback->uploadRes();
    // The condition never ends the run early, so the loop always runs 0.05 s, which is enough for
    // the uploads or the post to start.
    kit::RunLoop::main().runUntil([] { return false; }, 0.05);
  }
  std::shared_ptr<FeedbackVC> feedback;
};

TEST_F(FeedbackTest, ABlankTextIsRefusedAndAFormWithoutPhotosPostsAtOnce) {
  // Spaces and a newline on their own count as blank.
  fillIn(" \n ", "", 0);
  submit();
  EXPECT_EQ(toastText(), "请输入您的反馈内容");
  EXPECT_EQ(requestCount("/feedback"), 0u);
  dismissToast();

  // The content is sent untrimmed; with no photos nothing is uploaded and reslist is an empty
  // list.
  fillIn("  好  ", "", 0);
  submit();
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/feedback").at(0).form;
  EXPECT_EQ(sent.at("content"), "  好  ");
  EXPECT_EQ(sent.at("tel"), "");
  EXPECT_EQ(sent.at("reslist"), "[]");
  EXPECT_EQ(sent.at("app_type"), "ios");
  EXPECT_EQ(toastText(), "感谢您的反馈");
}

TEST_F(FeedbackTest, PhotosPostOnceAllOfOneSubmissionAreUploadedInPhotoOrder) {
  fillIn("两张照片", "13800138000", 2);
  tester->writeScreenshotNamed("feedback");
  submit();
  // Two photos give two held puts, and nothing is posted before they finish.
  ASSERT_EQ(objectStore->held.size(), 2u);
  for (const auto& key : objectStore->keys) EXPECT_TRUE(key.starts_with("app-feedback/")) << key;
  // The puts are finished in reverse order, yet the post sends the keys in the order the puts were
  // made.
  objectStore->finish(1, true);
  objectStore->finish(0, true);
  ASSERT_TRUE(waitFor([&] { return requestCount("/feedback") == 1; }));
  ASSERT_TRUE(waitForReplies());
  const kit::Value sentKeys = kit::Value::parse(school->requests("/feedback").at(0).form.at("reslist"));
  EXPECT_EQ(sentKeys, kit::Value(objectStore->keys));
}

TEST_F(FeedbackTest, AFailedRoundAlertsOnceKeepsTheFormAndItsLateUploadsNeverCount) {
  fillIn("再试一次", "123", 3);
  submit();
  ASSERT_EQ(objectStore->held.size(), 3u);
  // Two failures in one round give a single alert; the third put is still held.
  objectStore->finish(0, false);
  objectStore->finish(1, false);  // upload 2 of this round is still under way
  ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
  EXPECT_EQ(alert()->message(), "图片上传失败");
  alert()->dismissWithClickedButtonIndex(0, false);
  kit::RunLoop::main().runUntil([] { return false; }, 0.05);
  EXPECT_FALSE(alert());  // one alert for the round
  EXPECT_EQ(requestCount("/feedback"), 0u);
  // The form keeps its photos, text and phone for a retry.
  EXPECT_EQ(feedback->images().size(), 3u);
  EXPECT_EQ(feedback->textView()->text(), "再试一次");
  EXPECT_EQ(feedback->phoneNumberTf()->text(), "123");

  // The retry makes three new puts, held at 3, 4 and 5.
  submit();
  ASSERT_EQ(objectStore->held.size(), 6u);
  // Put 2 belongs to the failed round, so finishing it along with 3 and 4 must not trigger a post.
  objectStore->finish(2, true);  // the first round's late upload
  objectStore->finish(3, true);
  objectStore->finish(4, true);
  kit::RunLoop::main().runUntil([] { return false; }, 0.05);
  EXPECT_EQ(requestCount("/feedback"), 0u);
  // Only the last put of the current round triggers the post, which sends the keys of puts 3 to 5.
  objectStore->finish(5, true);
  ASSERT_TRUE(waitFor([&] { return requestCount("/feedback") == 1; }));
  ASSERT_TRUE(waitForReplies());
  const kit::Value sentKeys = kit::Value::parse(school->requests("/feedback").at(0).form.at("reslist"));
  EXPECT_EQ(sentKeys, kit::Value(std::vector<std::string>(objectStore->keys.begin() + 3, objectStore->keys.end())));
}

// Eight lines overflow the text view's first height.
TEST_F(FeedbackTest, TheTextViewGrowsWithItsTextAndTheRowsBelowFollow) {
  // The height before typing, kept to compare against the grown height.
  const double firstHeight = feedback->textView()->frame().height();
  feedback->textView()->becomeFirstResponder();
  tester->type("第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行\n第八行");
  tester->settle();

  const auto text = feedback->textView();
  const auto phoneRow = feedback->phoneNumberTf()->superview();
  const auto submit = feedback->submitBtn();
  EXPECT_GT(text->frame().height(), firstHeight);
  EXPECT_DOUBLE_EQ(text->frame().height(), text->contentSize().height) << "every line shows, none cut";
  // The photo grid starts exactly where the text view ends, with the phone row and then the submit
  // button below it.
  EXPECT_DOUBLE_EQ(feedback->collectionView()->frame().minY(), text->frame().maxY());
  EXPECT_GT(phoneRow->frame().minY(), feedback->collectionView()->frame().maxY());
  EXPECT_GT(submit->frame().minY(), phoneRow->frame().maxY());
  const auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(submit->superview());
  ASSERT_TRUE(scroll);
  // The scroll content reaches past the submit button, so the button can be scrolled to.
  EXPECT_GT(scroll->contentSize().height, submit->frame().maxY());
}

// With the keyboard up the form still reaches "提交" above it, and "完成" closes the keyboard.
TEST_F(FeedbackTest, TheKeyboardBringsADoneBarAndLeavesEveryRowWithinReach) {
  const auto submit = feedback->submitBtn();
  const auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(submit->superview());
  ASSERT_TRUE(scroll);
  // The scroll height before the keyboard appears, kept to check that it is restored afterwards.
  const double fullHeight = scroll->frame().height();
  ASSERT_TRUE(tester->tap(*feedback->textView()));
  advance(kit::keyboardAnimationDuration);
  ASSERT_TRUE(tester->window().isKeyboardVisible());

  const double keyboardTop = tester->window().keyboardFrame().minY();
  const auto done = tester->viewWithText("完成");
  ASSERT_TRUE(done);
  // In window coordinates the "完成" button overlaps the keyboard frame, so it rides with the
  // keyboard.
  EXPECT_TRUE(tester->window().keyboardFrame().intersects(done->convertRectToView(done->bounds(), nullptr)));
  // The scroll view is shortened to end at or above the keyboard's top.
  EXPECT_LE(scroll->convertRectToView(scroll->bounds(), nullptr).maxY(), keyboardTop);

  // Scrolling to the end must bring the submit button fully above the keyboard.
  scroll->setContentOffset(scroll->maximumContentOffset());
  tester->settle();
  EXPECT_LE(submit->convertRectToView(submit->bounds(), nullptr).maxY(), keyboardTop) << "提交 can be scrolled to";

  ASSERT_TRUE(tester->tapText("完成"));
  advance(kit::keyboardAnimationDuration);
  EXPECT_FALSE(tester->window().isKeyboardVisible());
  // Closing the keyboard gives the scroll view back its full height.
  EXPECT_DOUBLE_EQ(scroll->frame().height(), fullHeight);
}

TEST_F(FeedbackTest, TheAddTileSaysWhyNoTenthPhotoCanBeAdded) {
  fillIn("九张", "", 9);
  // Nine photos fill the form up to mostPhotos.
  ASSERT_EQ(feedback->images().size(), FeedbackVC::mostPhotos);
  // Opening the library at the limit shows the toast and presents no picker.
  feedback->openLibrary();
  tester->settle();
  EXPECT_EQ(toastText(), "最多只能添加9张图片");
  EXPECT_FALSE(feedback->presentedViewController());
}

}  // namespace
}  // namespace account_test
