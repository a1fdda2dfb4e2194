/*
 * Tests the own-profile form and the screen that edits it. The UserInfoForm tests check the form
 * directly: rule messages in rule order, sex taken from the stored profile, and a partial reply
 * merged over the stored profile. The screen tests sign in with a profile that is also saved under
 * mUserInfo, script the /User/userinfo reply and push UserInfoVC. They then edit fields through
 * alert prompts and save through /User/UpdateUser. They check the form sent, what is stored
 * afterwards, the card-count row, and the avatar upload that must finish before the save request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "home/profile/HomeNotifications.h"
#include "home/profile/UserInfoForm.h"
#include "home/profile/UserInfoVC.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoLibrary.h"
#include "kit/ui/photos/PhotoTile.h"
#include "tests/support/FakeContext.h"
#include "tests/support/HeldObjectStore.h"
#include "tests/support/ScreenTest.h"

namespace {

using Field = UserInfoForm::Field;

// The message the form's check shows, or "" when the form may be sent.
std::string refusalOf(const UserInfoForm& form) {
  // A passing check is truthy. A failing one carries an error whose description is returned.
  const auto checked = form.check();
  return checked ? std::string() : checked.error().description;
}

const kit::Value kStored = {{"id", "5"},
                            {"token", "T-5"},
                            {"easemob_username", "pmr5"},
                            {"easemob_password", "secret"},
                            {"nickname", "乐乐妈妈"},
                            {"realname", "刘敏"},
                            {"sex", "2"},
                            {"birthday", "1990-01-02"},
                            {"contact_address", "北京市 北京市 朝阳区"},
                            {"tel", "13800000001"},
                            {"sms_tel", "13800000009"},
                            {"shipping_address", "朝阳路1号"},
                            {"card_no", kit::Value::array({{{"id", "1"}, {"no", "1001"}}})}};

TEST(UserInfoFormTest, TheFirstBrokenRuleIsTheMessage) {
  struct Case {
    Field field;
    std::string value;
    std::string refusal;
  };
  // Twelve characters pass and thirteen are too long, counted by character. Spaces, including the
  // ideographic space U+3000, count as no nickname. Only one field changes per case, and the other
  // fields stay valid from kStored.
  const Case cases[] = {
      {Field::nickname, "一二三四五六七八九十一二", ""},
      {Field::nickname, "一二三四五六七八九十一二三", "昵称输入字数过长"},
      {Field::nickname, "  \u3000 ", "请输入昵称"},
      {Field::realname, "", "请输入姓名"},
      {Field::realname, "一二三四五六七八九十一二三", "姓名输入字数过长"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.value);
    auto form = UserInfoForm::fromProfile(kStored);
    form.setValue(one.field, one.value);
    EXPECT_EQ(refusalOf(form), one.refusal);
  }
}

TEST(UserInfoFormTest, SexIsSentAsStoredUnlessChosenAndNeverGuessed) {
  auto form = UserInfoForm::fromProfile(kStored);
  // Sex comes from the stored "2" until setSex picks another.
  EXPECT_EQ(form.updateParams("")["sex"], "2");
  form.setSex("1");
  EXPECT_EQ(form.updateParams("")["sex"], "1");

  auto unknown = kStored;
  unknown.erase("sex");
  // A profile with no sex is refused with the choose-sex message instead of being given a default.
  EXPECT_EQ(refusalOf(UserInfoForm::fromProfile(unknown)), "请选择性别");
}

TEST(UserInfoFormTest, APartialReplyKeepsTheStoredIdsAndCredentials) {
  const auto merged = UserInfoForm::merged(kStored, {{"nickname", "新名字"}, {"headerpic", "p-account/a.jpg"}});
  EXPECT_EQ(merged["nickname"], "新名字");
  EXPECT_EQ(merged["headerpic"], "p-account/a.jpg");
  for (const char* key : {"id", "token", "easemob_username", "easemob_password"}) EXPECT_EQ(merged[key], kStored[key]);
  // With nothing stored, the merge is the reply itself.
  EXPECT_EQ(UserInfoForm::merged(kit::Value(), {{"id", "5"}})["id"], "5");
}

class UserInfoVCTest : public test_support::ScreenTest {
 protected:
  UserInfoVCTest() : ScreenTest("user-info-test") {}

  // Small enough that the last rows are never built before the save.
  kit::Size screenSize() const override { return {320, 300}; }

  void SetUp() override {
    ScreenTest::SetUp();
    signIn(kStored);
    // The screen reads this stored profile, as the refused-load test shows, and a successful save
    // rewrites it.
    FuncPublic::SaveDefaultInfo(kStored, "mUserInfo");
  }
  void tearDownScreens() override {
    navigation.reset();
    screen.reset();
  }

  void open(const kit::Value& reply) {
    school->script("/User/userinfo", reply);
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    screen = std::make_shared<UserInfoVC>();
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  std::map<std::string, std::string> save(const kit::Value& reply) {
    school->script("/User/UpdateUser", reply);
    screen->clickSave();
    EXPECT_TRUE(waitForReplies());
    const auto requests = school->requests("/User/UpdateUser");
    // Returns an empty form when no request went out, such as when the form's check stopped the
    // save.
    return requests.empty() ? std::map<std::string, std::string>{} : requests.back().form;
  }

  // Built as the table would build it: the row is below the small screen.
  bool cardRowShows(const std::string& text) {
    // Row 3 of section 1 is the card row. It is asked for straight from the data source because
    // the 300-point table never built it.
    const auto row = screen->cellForRowAtIndexPath(*screen->mTableView(), kit::IndexPath::forRow(3, 1));
    const auto labels = kit::findViews<kit::Label>(*row);
    return std::any_of(labels.begin(), labels.end(), [&](const auto& label) { return label->text() == text; });
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<UserInfoVC> screen;
};

class UserInfoVCPictureTest : public UserInfoVCTest {
 protected:
  kit::Size screenSize() const override { return kit::HeadlessHost::defaultSize; }
};

TEST_F(UserInfoVCPictureTest, TheDemoParentsProfileShowsEveryRow) {
  open({{"state", 200}, {"data", kStored}});
  dismissToast();
  for (const char* text : {"个人资料", "乐乐妈妈", "北京市 北京市 朝阳区", "女", "1990-01-02", "1张", "朝阳路1号"}) {
    EXPECT_TRUE(tester->viewWithText(text)) << text;
  }
  EXPECT_FALSE(tester->writeScreenshotNamed("user-info").empty());
}

TEST_F(UserInfoVCTest, RowsNeverBuiltStillSaveTheProfileAndAPartialReplyKeepsTheLogin) {
  kit::Value profile = kStored;
  profile.erase("easemob_password");  // the profile never carries it
  profile.erase("token");
  open({{"state", 200}, {"data", profile}});
  EXPECT_FALSE(tester->viewWithText("朝阳路1号"));  // the postal-address row is below the screen
  EXPECT_TRUE(cardRowShows("1张"));

  // The reply data holds only a nickname, so the merge must supply the rest.
  const auto sent = save({{"state", 200}, {"msg", "保存成功"}, {"data", {{"nickname", "乐乐妈妈"}}}});
  // Fields whose rows were never built still go out, filled from the stored profile. headerpic is
  // "" because no avatar was picked.
  EXPECT_EQ(sent.at("headerpic"), "");
  EXPECT_EQ(sent.at("sex"), "2");
  EXPECT_EQ(sent.at("shipping_address"), "朝阳路1号");
  EXPECT_EQ(sent.at("sms_tel"), "13800000009");
  EXPECT_EQ(sent.at("tel"), "13800000001");
  const auto stored = FuncPublic::GetDefaultInfo("mUserInfo");
  // The merge keeps the stored password and id even though neither the profile nor the save reply
  // carried the password.
  EXPECT_EQ(stored["easemob_password"], "secret");
  EXPECT_EQ(stored["id"], "5");
  EXPECT_EQ(UserData::getEaseUser(), "pmr5");
}

TEST_F(UserInfoVCTest, AnEditedNicknameIsSentAndARefusedSaveStoresNothing) {
  // A refused load still shows the stored profile.
  open({{"state", 500}, {"msg", "服务器忙"}});
  EXPECT_TRUE(tester->viewWithText("乐乐妈妈"));  // the stored profile shows
  dismissToast();
  // Tag 101 opens the nickname prompt.
  screen->editText(101);
  tester->settle();
  ASSERT_TRUE(alert());
  const auto field = alert()->textFieldAtIndex(0);
  field->setText("新昵称");
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "确定")));
  tester->settle();
  EXPECT_TRUE(tester->viewWithText("新昵称"));

  const auto sent = save({{"state", 400}, {"msg", "请输入正确的手机号码"}});
  EXPECT_EQ(sent.at("nickname"), "新昵称");
  EXPECT_EQ(toastText(), "请输入正确的手机号码");
  // A refused save leaves the stored nickname as it was, while the form keeps the edit.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mUserInfo")["nickname"], "乐乐妈妈");
  EXPECT_EQ(screen->form().value(Field::nickname), "新昵称");
}

// A value too long for its row keeps the form's 13 points and is cut at its end, never shrunk.
TEST_F(UserInfoVCPictureTest, ANicknameFarTooLongKeepsItsSizeInItsRow) {
  constexpr double kValuePointSize = 13;
  open({{"state", 200}, {"data", kStored}});
  dismissToast();
  std::string nickname;
  // Two hundred characters, far past the thirteen that the check refuses.
  for (int i = 0; i < 200; ++i) nickname += "长";
  screen->editText(101);
  tester->settle();
  ASSERT_TRUE(alert());
  alert()->textFieldAtIndex(0)->setText(nickname);
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "确定")));
  tester->settle();
  screen->clickSave();
  EXPECT_EQ(toastText(), "昵称输入字数过长");
  // Both the overlong nickname and a short value keep the 13-point size after the refused save.
  for (const std::string& value : {nickname, std::string("刘敏")}) {
    const auto row = std::dynamic_pointer_cast<kit::Label>(tester->viewWithText(value));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->displayedFont().pointSize(), kValuePointSize);
  }
  EXPECT_FALSE(tester->writeScreenshotNamed("user-info-long-nickname").empty());
}

TEST_F(UserInfoVCTest, AShortPhoneStopsTheSaveAndOnlyOwnCardChangesShowTheirCount) {
  open({{"state", 200}, {"data", kStored}});
  dismissToast();
  // Tag 104 opens the phone prompt, which uses the phone pad.
  screen->editText(104);
  tester->settle();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->textFieldAtIndex(0)->keyboardType(), kit::KeyboardType::phonePad);
  // Ten digits, one short of a phone number, so the check stops the save before any request.
  alert()->textFieldAtIndex(0)->setText("1380000000");
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "确定")));
  tester->settle();
  screen->clickSave();
  EXPECT_EQ(toastText(), "请输入正确的手机号码");
  EXPECT_EQ(requestCount("/User/UpdateUser"), 0u);

  auto& center = kit::NotificationCenter::defaultCenter();
  // A notice for another owner's list leaves the row at 1张. Only the empty owner, one's own list,
  // sets 0张.
  center.post(CardNumNotification, kit::Value::array(), {{CardOwnerKey, "15"}});  // a co-parent's list
  EXPECT_TRUE(cardRowShows("1张"));
  center.post(CardNumNotification, kit::Value::array(), {{CardOwnerKey, ""}});
  EXPECT_TRUE(cardRowShows("0张"));
}

// The window's road: the sheet, the camera roll, the square, then 保存 in the navigation bar.
TEST_F(UserInfoVCPictureTest, AnAvatarPickedFromTheCameraRollIsUploadedAndSavedByTheSaveButton) {
  namespace fs = std::filesystem;
  // The bundled demo photos are copied into the library folder so the grid has tiles to show.
  const fs::path roll = kit::PhotoLibrary::folder();
  fs::create_directories(roll);
  for (const auto& picture : fs::directory_iterator(kit::Bundle::resourcePath() / "demo" / "photos")) {
    fs::copy_file(picture.path(), roll / picture.path().filename(), fs::copy_options::overwrite_existing);
  }
  // The screen's uploads go to this store. The test inspects its puts and finishes them by hand.
  const auto objectStore = std::make_shared<test_support::HeldObjectStore>();
  fakeContext->context().objectStore = objectStore;
  open({{"state", 200}, {"data", kStored}});
  dismissToast();

  screen->pressUpdateHead();
  // One second lets the action sheet appear before its button is tapped.
  advance(1);
  ASSERT_TRUE(tester->tapText("从相册选择"));
  advance(kit::ViewController::transitionDuration);
  // Waits until the first tile has its picture, since tapping an empty tile would pick nothing.
  ASSERT_TRUE(waitFor([&] {
    const auto grid = tester->find<kit::PhotoGridView>();
    return grid && grid->tile(0) && grid->tile(0)->hasPicture();
  }));
  ASSERT_TRUE(tester->tap(*tester->find<kit::PhotoGridView>()->tile(0)));
  ASSERT_TRUE(waitFor([&] { return tester->viewWithText("选取") != nullptr; }));
  ASSERT_TRUE(tester->tapText("选取"));
  ASSERT_TRUE(waitFor([&] { return screen->avatar().image() != nullptr; }));
  advance(kit::ViewController::transitionDuration);
  tester->writeScreenshotNamed("user-info-picked");

  int savedNotices = 0;
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(this, UserInfoSavedNotification, [&](const kit::Notification&) { ++savedNotices; });
  school->script("/User/UpdateUser", {{"state", 200}, {"msg", "保存成功"}, {"data", {{"nickname", "乐乐妈妈"}}}});
  ASSERT_TRUE(tester->tapText("保存"));
  // The avatar is cut to JPEG off the main thread before it is put.
  ASSERT_TRUE(waitFor([&] { return !objectStore->puts.empty(); })) << "保存 uploads the avatar first";
  ASSERT_EQ(objectStore->puts.size(), 1u);
  // Finishing the only put successfully lets the save go out. Its headerpic is that put's key.
  objectStore->finish(0, true);
  ASSERT_TRUE(waitFor([&] { return requestCount("/User/UpdateUser") == 1; }));
  EXPECT_EQ(school->requests("/User/UpdateUser").back().form.at("headerpic"), objectStore->puts.front().key);
  EXPECT_TRUE(waitFor([&] { return savedNotices == 1; })) << "the feeds hear of the new avatar";
  center.removeObserver(this);
}

}  // namespace
