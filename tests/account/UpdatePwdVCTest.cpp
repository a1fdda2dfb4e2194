/*
 * Exercises the password-change screen pushed over another screen while a user is logged in. Each
 * test fills the three fields through the tester and taps the submit text. It then checks the
 * toast, the requests the scripted `school` server received, the stored login record,
 * LoginPassword, and whether the screen is still on top. SetUp seeds a saved login and a stored
 * typed password so each test can see whether a submission rewrote or kept them. Failed validation
 * must send no request, an accepted change stores the new hash and clears the typed password, and
 * a refusal leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/LoginViewController.h"
#include "account/UpdatePwdVC.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/LoginPassword.h"
#include "kit/testing/Ink.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/account/AccountTest.h"

namespace account_test {
namespace {

// The stored login record written in SetUp; the refusal test compares against it to show nothing
// was overwritten.
const kit::Value kSavedLogin = {{"name", "13800138000"}, {"pwd", "OLD-HASH"}};

// The change pushed over another screen of a logged-in user.
class UpdatePwdVCTest : public AccountTest {
 protected:
  // Order matters: log in and seed the stored records before pushing the screen, then run the
  // clock through the push so the fields are on screen and tappable when a test starts.
  void SetUp() override {
    AccountTest::SetUp();
    logIn("13800138000", "T-1");
    FuncPublic::SaveDefaultInfo(kSavedLogin, "loginInfo");
    // The stored typed password: the success test expects it cleared to an empty string, and the
    // refusal test expects it unchanged.
    LoginPassword::save("old-secret");
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    showRoot(navigation);
    screen = std::make_shared<UpdatePwdVC>();
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
  }

  // Each field is emptied before it is tapped and typed into, so text left by the previous table
  // case does not prefix the new text. An ASSERT_TRUE failure here returns only from this helper,
  // not from the calling test.
  void fillIn(std::string_view old, std::string_view fresh, std::string_view again) {
    for (const auto& [field, text] :
         {std::pair{screen->tfOldpwd, old}, {screen->tfNewpwd, fresh}, {screen->tfConfigPwd, again}}) {
      field->setText("");
      ASSERT_TRUE(tester->tap(*field));
      tester->type(text);
    }
  }

  // True while the change screen is the stack's top: an accepted change pops it, and a refusal
  // keeps it.
  bool isShown() { return navigation->topViewController() == screen; }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<UpdatePwdVC> screen;
};

// Each case leaves one field invalid and the fields before it valid, so the toasts show the order
// of checks. The checks are: a blank or all-space old password, an old password of 5 characters
// (below 6), an empty new password, a new password of 31 characters (above 30), an empty
// confirmation, and a confirmation that differs only in case.
TEST_F(UpdatePwdVCTest, ChecksItsFieldsInOrder) {
  const struct {
    const char* old;
    std::string fresh;
    const char* again;
    const char* toast;
  } cases[] = {
      {"", "new-secret", "new-secret", "请输入旧密码"},
      {"   ", "new-secret", "new-secret", "请输入旧密码"},
      {"12345", "new-secret", "new-secret", "密码长度在6至30位"},
      {"old-secret", "", "new-secret", "请输入新密码"},
      {"old-secret", std::string(31, 'n'), "new-secret", "密码长度在6至30位"},
      {"old-secret", "new-secret", "", "请再次输入新密码"},
      {"old-secret", "new-secret", "New-secret", "两次输入的密码不一致"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    // Clears the last case's toast so toastText reads only this submission's message.
    dismissToast();
    fillIn(c.old, c.fresh, c.again);
    ASSERT_TRUE(tester->tapText("提交"));
    EXPECT_EQ(toastText(), c.toast);
  }
  // Gives any asynchronous submission time to start before checking that none of the seven taps
  // reached the server.
  tester->runFor(0.5);
  EXPECT_TRUE(school->requests().empty());
  EXPECT_TRUE(isShown());
}

TEST_F(UpdatePwdVCTest, AnAcceptedChangeSavesTheNewHashAndForgetsTheTypedPassword) {
  school->script("/user/updatepwd", kit::Value{{"state", 200}, {"msg", "ok"}});
  fillIn("old-secret", "new-secret", "new-secret");
  ASSERT_TRUE(tester->tapText("提交"));
  ASSERT_TRUE(waitFor([&] { return toastText() == "修改成功"; }));
  advance(kit::ViewController::transitionDuration);

  // The form carries the token from logIn and both passwords hashed with the phone number through
  // pwdMD5. The sign value is copied from the request itself, so only its presence is checked.
  const auto request = school->requests("/user/updatepwd").at(0);
  const std::string newHash = FuncPublic::pwdMD5("13800138000", "new-secret");
  EXPECT_EQ(request.form,
            (std::map<std::string, std::string>{{"token", "T-1"},
                                                {"oldpwd", FuncPublic::pwdMD5("13800138000", "old-secret")},
                                                {"newpwd", newHash},
                                                {"sign", request.form.at("sign")}}));
  // The stored login keeps its name, but its pwd changes from OLD-HASH to the hash of the new
  // password.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo"), (kit::Value{{"name", "13800138000"}, {"pwd", newHash}}));
  EXPECT_EQ(LoginPassword::saved(), "");
  EXPECT_FALSE(isShown());

  // The next login screen offers the phone number and an empty password field.
  auto login = std::make_shared<LoginViewController>();
  showRoot(login);
  EXPECT_EQ(login->tfphone->text(), "13800138000");
  EXPECT_EQ(login->tfpwd->text(), "");
}

// 31 characters, one past the longest password, in a secure field narrower than its dots.
TEST_F(UpdatePwdVCTest, ALongPasswordsDotsStayInsideItsField) {
  const auto& field = screen->tfNewpwd;
  ASSERT_TRUE(tester->tap(*field));
  tester->type(std::string(31, 'n'));
  advance(kit::keyboardAnimationDuration);
  // The field's frame in window coordinates. The row spans the whole window width at the field's
  // height, so dots drawn past either side of the field fall inside the searched region.
  const kit::Rect frame = field->convertRectToView(field->bounds(), nullptr);
  const kit::Rect row{0, frame.y(), tester->window().bounds().width(), frame.height()};

  // Checks the dots while the field is editing and again after endEditing, and writes a screenshot
  // for each state.
  for (const bool editing : {true, false}) {
    SCOPED_TRACE(editing ? "editing" : "not editing");
    if (!editing) tester->window().endEditing(true);
    const kit::Rect dots = kit::inkIn(tester->host().drawFrame(), row).box;
    tester->writeScreenshotNamed(editing ? "update-password-31-editing" : "update-password-31");
    EXPECT_FALSE(dots.isEmpty());
    EXPECT_GE(dots.minX(), frame.minX());
    EXPECT_LE(dots.maxX(), frame.maxX());
  }
}

TEST_F(UpdatePwdVCTest, ARefusedChangeKeepsTheScreenAndTheSavedLogin) {
  school->script("/user/updatepwd", kit::Value{{"state", 0}, {"msg", "旧密码错误"}});
  fillIn("wrong-secret", "new-secret", "new-secret");
  ASSERT_TRUE(tester->tapText("提交"));
  // Waits for the single request to be sent and the HUD to close. The refusal's toast text alone
  // would not show that the request has finished.
  ASSERT_TRUE(waitFor([&] { return requestCount("/user/updatepwd") == 1 && !isHudShowing(); }));
  advance(kit::ViewController::transitionDuration);

  EXPECT_EQ(toastText(), "旧密码错误");
  EXPECT_TRUE(isShown());
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo"), kSavedLogin);
  EXPECT_EQ(LoginPassword::saved(), "old-secret");
  // The typed new password stays in its field after a refusal.
  EXPECT_EQ(screen->tfNewpwd->text(), "new-secret");
}

}  // namespace
}  // namespace account_test
