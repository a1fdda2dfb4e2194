/*
 * Tests the password reset screen as it is reached from the login screen's "忘记密码？" link. The tests
 * cover the code request and its 60-second countdown, the order of the field checks before any
 * request, the form sent on a reset, the effect of refused and accepted replies, and the back
 * button. Each test starts with the reset presented over a login screen that is the window root,
 * and the school fake is scripted per path before anything is tapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/ForgetPwdVC.h"
#include "account/LoginViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "tests/account/AccountTest.h"

namespace account_test {
namespace {

// A reply with state 200; these tests script it wherever the service should accept the request.
const kit::Value kAccepted = {{"state", 200}, {"msg", "ok"}};

// The reset presented from the login screen, as a person reaches it.
class ForgetPwdVCTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    login = std::make_shared<LoginViewController>();
    showRoot(login);
    // The link is tapped and one transition is advanced, as a person would do; if the reset is not
    // presented, the ASSERTs stop SetUp.
    ASSERT_TRUE(tester->tapText("忘记密码？"));
    advance(kit::ViewController::transitionDuration);
    screen = std::dynamic_pointer_cast<ForgetPwdVC>(login->presentedViewController());
    ASSERT_TRUE(screen);
  }

  void enter(const std::shared_ptr<kit::TextField>& field, std::string_view text) {
    // The tap focuses the field, so the typed text lands in it.
    ASSERT_TRUE(tester->tap(*field));
    tester->type(text);
  }

  void fillIn(std::string_view tel, std::string_view password, std::string_view code) {
    enter(screen->tftel, tel);
    enter(screen->tfpwd, password);
    enter(screen->tfcode, code);
  }

  void clearFields() {
    // setText goes around the keyboard, so all three fields are emptied at once between table
    // cases.
    for (const auto& field : {screen->tftel, screen->tfpwd, screen->tfcode}) field->setText("");
  }

  // Compares pointers, so this is true only while this particular reset screen is still presented
  // over login.
  bool isPresented() { return login->presentedViewController() == screen; }

  std::shared_ptr<LoginViewController> login;
  std::shared_ptr<ForgetPwdVC> screen;
};

TEST_F(ForgetPwdVCTest, ACodeRequestCountsDownASecondAtATime) {
  school->script("/Login/smscode", kAccepted);
  enter(screen->tftel, "13800138000");
  ASSERT_TRUE(tester->tap(*screen->btncode));
  // The success toast appears only once the scripted reply has been handled.
  ASSERT_TRUE(waitFor([&] { return toastText() == "发送成功，请注意查收"; }));

  const auto request = school->requests("/Login/smscode").at(0);
  // sign is copied from the request itself, so tel is compared exactly and sign only has to be
  // present (at() throws if it is missing).
  EXPECT_EQ(request.form,
            (std::map<std::string, std::string>{{"tel", "13800138000"}, {"sign", request.form.at("sign")}}));
  EXPECT_FALSE(screen->btncode->isEnabled());
  EXPECT_EQ(screen->btncode->currentTitle(), "60秒后重试");
  EXPECT_EQ(screen->btncode->titleColor(), kit::Color::grayColor());

  // Each one-second step lowers the number by one: the title reads 60 right after the reply, 59
  // after the first second, and 1 after 59 seconds.
  for (int left = 59; left >= 1; --left) {
    advance(1);
    ASSERT_EQ(screen->btncode->currentTitle(), std::to_string(left) + "秒后重试");
    ASSERT_FALSE(screen->btncode->isEnabled());
    if (left == 30) {
      // The count check at the end shows that this tap sent no second request.
      ASSERT_TRUE(tester->tap(*screen->btncode));  // a disabled button sends nothing
    }
  }
  // The 60th second restores the title, the enabled state and the white colour, and releases the
  // timer.
  advance(1);
  EXPECT_EQ(screen->btncode->currentTitle(), "获取验证码");
  EXPECT_TRUE(screen->btncode->isEnabled());
  EXPECT_EQ(screen->btncode->titleColor(), kit::Color::whiteColor());
  EXPECT_FALSE(screen->mTimer);
  // Three more seconds show that the countdown does not start again by itself.
  advance(3);
  EXPECT_EQ(screen->btncode->currentTitle(), "获取验证码");
  EXPECT_EQ(requestCount("/Login/smscode"), 1u);
}

TEST_F(ForgetPwdVCTest, ARefusedOrUncheckedCodeRequestLeavesTheButtonReady) {
  school->script("/Login/smscode", kit::Value{{"state", 0}, {"msg", "手机号未注册"}});
  // The cases run in order on one screen. The empty phone and the ten-digit phone fail the local
  // check and send nothing. The eleven-digit phone reaches the scripted refusal, whose msg becomes
  // the toast. The requests column is the running total.
  const struct {
    const char* tel;
    const char* toast;
    std::size_t requests;
  } cases[] = {
      {"", "请输入手机号码", 0},
      {"1380013800", "请输入正确的手机号码", 0},
      {"13800138000", "手机号未注册", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tel);
    dismissToast();
    clearFields();
    enter(screen->tftel, c.tel);
    ASSERT_TRUE(tester->tap(*screen->btncode));
    // The result of waitFor is not asserted; the toast check below catches a miss.
    waitFor([&] { return !toastText().empty() && !isHudShowing(); });
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(requestCount("/Login/smscode"), c.requests);
    // One second later the button still shows its first title and is enabled, so a failure starts
    // no countdown.
    advance(1);
    EXPECT_TRUE(screen->btncode->isEnabled());
    EXPECT_EQ(screen->btncode->currentTitle(), "获取验证码");
  }
}

TEST_F(ForgetPwdVCTest, AMemoryWarningStopsTheCountdown) {
  school->script("/Login/smscode", kAccepted);
  enter(screen->tftel, "13800138000");
  ASSERT_TRUE(tester->tap(*screen->btncode));
  // The timer exists only after the accepted reply, so its presence marks the countdown as
  // started.
  ASSERT_TRUE(waitFor([&] { return screen->mTimer != nullptr; }));
  advance(1);

  // The warning comes at 59 seconds left; five more seconds leave the title and the disabled state
  // frozen at that point.
  screen->didReceiveMemoryWarning();
  advance(5);
  EXPECT_FALSE(screen->mTimer);
  EXPECT_EQ(screen->btncode->currentTitle(), "59秒后重试");
  EXPECT_FALSE(screen->btncode->isEnabled());
}

TEST_F(ForgetPwdVCTest, TheResetChecksItsFieldsInOrder) {
  // 31 characters, one more than the 30 that the length toast allows.
  const std::string thirtyOne(31, 'a');
  // In each case every field before the failing one is valid, so the toast shows the check order:
  // phone present, phone length, password present once spaces are ignored, password length from 6
  // to 30, then code present once spaces are ignored.
  const struct {
    const char* tel;
    std::string password;
    const char* code;
    const char* toast;
  } cases[] = {
      {"", "abcdef", "1234", "请输入手机号码"},
      {"138001380001", "abcdef", "1234", "请输入正确的手机号码"},
      {"13800138000", "", "1234", "请输入新密码"},
      {"13800138000", "   ", "1234", "请输入新密码"},
      {"13800138000", "abcde", "1234", "密码长度在6至30位"},
      {"13800138000", thirtyOne, "1234", "密码长度在6至30位"},
      {"13800138000", "abcdef", "", "请输入验证码"},
      {"13800138000", "abcdef", "  ", "请输入验证码"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    dismissToast();
    clearFields();
    fillIn(c.tel, c.password, c.code);
    ASSERT_TRUE(tester->tapText("提交"));
    EXPECT_EQ(toastText(), c.toast);
  }
  // Half a second gives any request that had started time to reach the fake before the test checks
  // that none was sent.
  tester->runFor(0.5);
  EXPECT_TRUE(school->requests().empty());
  EXPECT_TRUE(isPresented());
}

TEST_F(ForgetPwdVCTest, AcceptedPasswordsGoHashedAndARefusalKeepsTheScreen) {
  school->script("/Login/forgetpwd", kit::Value{{"state", 0}, {"msg", "验证码错误"}});
  // 6 and 30 characters are the two ends of the allowed length.
  for (const std::string& password : {std::string(6, 'x'), std::string(30, 'y')}) {
    SCOPED_TRACE(password.size());
    dismissToast();
    clearFields();
    // Typing "0a 9" into the code field leaves "09", as the sent form shows.
    fillIn("13800138000", password, "0a 9");  // the number pad keeps only the digits
    const std::size_t before = requestCount("/Login/forgetpwd");
    ASSERT_TRUE(tester->tapText("提交"));
    // The before + 1 count tells this round's request apart from the previous round's.
    ASSERT_TRUE(waitFor([&] { return requestCount("/Login/forgetpwd") == before + 1 && !isHudShowing(); }));

    const auto request = school->requests("/Login/forgetpwd").back();
    // The password is sent only as FuncPublic::pwdMD5 of the phone and the typed password, never
    // as typed.
    EXPECT_EQ(request.form,
              (std::map<std::string, std::string>{{"tel", "13800138000"},
                                                  {"password", FuncPublic::pwdMD5("13800138000", password)},
                                                  {"code", "09"},
                                                  {"sign", request.form.at("sign")}}));
    EXPECT_EQ(toastText(), "验证码错误");
    // After a full transition the reset is still presented, because a refused reply keeps the
    // screen.
    advance(kit::ViewController::transitionDuration);
    EXPECT_TRUE(isPresented());
  }
}

TEST_F(ForgetPwdVCTest, AnAcceptedResetGoesBackToTheLoginScreen) {
  // Credentials saved by an earlier login must come through an accepted reset unchanged, as the
  // last check shows.
  FuncPublic::SaveDefaultInfo({{"name", "13900000000"}, {"pwd", "EARLIER-HASH"}}, "loginInfo");
  school->script("/Login/forgetpwd", kAccepted);
  fillIn("13800138000", "new-secret", "123456");
  ASSERT_TRUE(tester->tapText("提交"));
  ASSERT_TRUE(waitFor([&] { return toastText() == "成功"; }));
  advance(kit::ViewController::transitionDuration);

  // Nothing is presented, so the reset has dismissed itself back to the login screen.
  EXPECT_FALSE(login->presentedViewController());
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo"), (kit::Value{{"name", "13900000000"}, {"pwd", "EARLIER-HASH"}}));
}

TEST_F(ForgetPwdVCTest, TheBackButtonReturnsToTheLoginScreen) {
  // A tap at a fixed point near the top-left corner, where this screen's back button sits.
  tester->tapAt({22, 42});
  advance(kit::ViewController::transitionDuration);
  EXPECT_FALSE(login->presentedViewController());
}

}  // namespace
}  // namespace account_test
