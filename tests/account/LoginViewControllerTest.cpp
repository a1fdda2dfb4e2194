/*
 * Tests the login screen when it is the window root. The tests cover its layout by screen size,
 * the fields filled from the previous login, the order of the field checks, the request sent, and
 * what a successful, refused or partly failed login stores. They also cover Return and the
 * on-screen keys, dismissing the keyboard with a tap, lifting the view on short screens, and
 * presenting the reset. Results are read from the school fake's recorded requests, the fake route
 * and messaging client, UserData, the saved loginInfo and LoginPassword.
 */
#include <gtest/gtest.h>

#include "account/ForgetPwdVC.h"
#include "account/LoginViewController.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/LoginPassword.h"
#include "core/records/UserData.h"
#include "core/text/Utf8Text.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Window.h"
#include "tests/account/AccountTest.h"

namespace account_test {
namespace {

using test_support::ScriptedReply;

// Wraps user data in the state-200 envelope that the reply tests script for /Login/login.
kit::Value loginReply(kit::Value data) { return {{"state", 200}, {"msg", "登录成功"}, {"data", std::move(data)}}; }

// A complete user, including the messaging username and password that a successful login hands to
// the messaging client.
const kit::Value kUser = {{"id", 42},         {"account", "13800138000"},    {"nickname", "小明"},
                          {"token", "T-NEW"}, {"easemob_username", "pmr42"}, {"easemob_password", "im-pw"}};

// Credentials left by an earlier login; the failure tests check that these stay untouched.
const kit::Value kEarlierLogin = {{"name", "13900000000"}, {"pwd", "EARLIER-HASH"}};

class LoginViewControllerTest : public AccountTest {
 protected:
  void showLogin() {
    screen = std::make_shared<LoginViewController>();
    showRoot(screen);
  }

  // Taps the field, clears it and types, as a person would.
  void enter(const std::shared_ptr<kit::TextField>& field, std::string_view text) {
    ASSERT_TRUE(tester->tap(*field));
    // Presses backspace as many times as Utf8Text::length gives for the current text, so the field
    // is empty before typing.
    tester->pressBackspace(static_cast<int>(Utf8Text::length(field->text())));
    tester->type(text);
  }

  void logInWith(std::string_view phone, std::string_view password) {
    enter(screen->tfphone, phone);
    enter(screen->tfpwd, password);
    // The button's title has a space between its two characters, and tapText needs that exact
    // text.
    ASSERT_TRUE(tester->tapText("登 录"));
  }

  // What an earlier login left: the saved credentials and the typed password.
  static void rememberEarlierLogin() {
    FuncPublic::SaveDefaultInfo(kEarlierLogin, "loginInfo");
    LoginPassword::save("earlier-pw");
  }

  std::shared_ptr<LoginViewController> screen;
};

TEST_F(LoginViewControllerTest, LaysTheScreenOutByTheScreenSize) {
  // The badge is set before the screen shows; the last check expects showing the login screen to
  // reset it to 0.
  kit::Application::shared().setApplicationIconBadgeNumber(5);
  showLogin();
  // The expected frames assume a 375 × 667 screen. Rows are 375/8 = 46.875 high. The phone row
  // starts at 667/6 + 143 ≈ 254.17, the password row 12 below it at ≈ 313.04, and the button 18
  // below that at ≈ 377.92.
  const double w = 375, rowHeight = w / 8, y1 = 667.0 / 6 + 143, y2 = y1 + rowHeight + 12, y3 = y2 + rowHeight + 18;

  EXPECT_EQ(screen->tfphone->frame(), kit::Rect(105, y1, w - 160, rowHeight));
  EXPECT_EQ(screen->tfphone->placeholder(), "请输入您的手机号码");
  EXPECT_EQ(screen->tfphone->keyboardType(), kit::KeyboardType::numberPad);
  EXPECT_EQ(screen->tfpwd->frame(), kit::Rect(105, y2, w - 160, rowHeight));
  EXPECT_EQ(screen->tfpwd->placeholder(), "请输入密码");
  EXPECT_TRUE(screen->tfpwd->isSecureTextEntry());
  EXPECT_EQ(tester->viewWithText("登 录")->frame(), kit::Rect(50, y3, w - 100, rowHeight));
  EXPECT_EQ(tester->viewWithText("忘记密码？")->frame(), kit::Rect(60, y3 + rowHeight + 10, 80, 30));
  EXPECT_EQ(tester->viewWithText("芽芽屋")->frame(), kit::Rect(0, 667.0 / 6 + 85, w, 20));
  // The version label is "v" followed by the bundle's short version and a trailing space, placed
  // at y 642.
  EXPECT_EQ(tester->viewWithText("v" + kit::Bundle::shortVersion() + " ")->frame(), kit::Rect(0, 642, w, 20));
  EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
}

TEST_F(LoginViewControllerTest, FillsTheFieldsFromTheLastLogin) {
  // There are three starts. With nothing saved, both fields are empty. With loginInfo and a kept
  // password, both fields are filled. With loginInfo but no kept password, only the phone is
  // filled. The password field therefore comes from LoginPassword and never from loginInfo's pwd.
  const struct {
    const char* name;
    kit::Value loginInfo;
    const char* keptPassword;
    const char* phone;
    const char* password;
  } cases[] = {
      {"first start", nullptr, "", "", ""},
      {"after a login", kEarlierLogin, "earlier-pw", "13900000000", "earlier-pw"},
      {"after a password change", kEarlierLogin, "", "13900000000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes loginInfo (null for the first start) and resets LoginPassword before a new
    // screen is made, so each screen sees only that case's data.
    FuncPublic::SaveDefaultInfo(c.loginInfo, "loginInfo");
    LoginPassword::forget();
    // An empty string in the table means no password is kept.
    if (*c.keptPassword) LoginPassword::save(c.keptPassword);
    showLogin();
    EXPECT_EQ(screen->tfphone->text(), c.phone);
    EXPECT_EQ(screen->tfpwd->text(), c.password);
  }
}

TEST_F(LoginViewControllerTest, ChecksTheFieldsInOrderAndSendsNothingOnAFailure) {
  // The cases follow the check order: the phone must be present, then have the right length (10
  // and 12 digits both fail), then the password must be present, and spaces alone count as no
  // password.
  const struct {
    const char* phone;
    const char* password;
    const char* toast;
  } cases[] = {
      {"", "", "请输入手机号码"},
      {"", "123456", "请输入手机号码"},
      {"1380013800", "", "请输入正确的手机号码"},
      {"138001380001", "123456", "请输入正确的手机号码"},
      {"13800138000", "", "请输入密码"},
      {"13800138000", "   ", "请输入密码"},
  };
  showLogin();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + " / \"" + c.password + "\"");
    dismissToast();
    logInWith(c.phone, c.password);
    EXPECT_EQ(toastText(), c.toast);
    // No HUD means the check failed before any request started.
    EXPECT_FALSE(isHudShowing());
  }
  // Half a second gives any stray request time to reach the fake before the test checks that none
  // was sent.
  tester->runFor(0.5);
  EXPECT_TRUE(school->requests().empty());
}

TEST_F(LoginViewControllerTest, ASuccessfulLoginStoresTheLoginAndHandsTheWindowToTheTabShell) {
  // The earlier login is set up so that the test can show this login replacing it.
  rememberEarlierLogin();
  school->script("/Login/login", loginReply(kUser));
  showLogin();
  // The password contains a space, which must reach the hash unchanged.
  logInWith("13800138000", "secret 1");
  // The HUD shows as soon as the request starts, before the reply arrives.
  EXPECT_TRUE(isHudShowing());
  // The route showing the tab shell once marks the end of a successful login.
  ASSERT_TRUE(waitFor([&] { return route->tabBarsShown == 1; }));

  const auto request = school->requests("/Login/login").at(0);
  const std::string hash = FuncPublic::pwdMD5("13800138000", "secret 1");
  // sign is copied from the request, so every other field is compared exactly and sign only has to
  // be present.
  EXPECT_EQ(request.form, (std::map<std::string, std::string>{{"account", "13800138000"},
                                                              {"password", hash},
                                                              {"deviceNo", "DEV-1"},
                                                              {"type", "0"},
                                                              {"system_version", kit::Device::systemVersion()},
                                                              {"sign", request.form.at("sign")}}));
  // The fake records each messaging login as username/password, taken here from the reply's data.
  EXPECT_EQ(messaging->logins, (std::vector<std::string>{"pmr42/im-pw"}));
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(UserData::getUserID(), "42");
  EXPECT_EQ(UserData::getUtoken(), "T-NEW");
  // The typed password goes to the keychain only; the saved credentials hold its hash.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo"), (kit::Value{{"name", "13800138000"}, {"pwd", hash}}));
  EXPECT_EQ(LoginPassword::saved(), "secret 1");
  EXPECT_EQ(toastText(), "登录成功，欢迎来到芽芽屋！");
  EXPECT_FALSE(isHudShowing());
}

TEST_F(LoginViewControllerTest, AReplyWithoutMessagingCredentialsStoresNothingAndStays) {
  rememberEarlierLogin();
  // The reply has an id and a messaging username but a blank password, and the scripted 500 makes
  // the follow-up lookup of messaging info by id fail as well.
  school->script("/Login/login", loginReply({{"id", "7"}, {"easemob_username", "pmr7"}, {"easemob_password", " "}}));
  school->script("/EaseMob/Index/getEaseMobInfoById", kit::Value{{"state", 500}, {"msg", ""}});
  showLogin();
  logInWith("13800138000", "secret1");
  ASSERT_TRUE(waitFor([&] { return requestCount("/EaseMob/Index/getEaseMobInfoById") == 1; }));
  // The lookup puts the reply's id in the query along with flag=0.
  EXPECT_EQ(school->requests("/EaseMob/Index/getEaseMobInfoById")[0].query, "acc_id=7&flag=0");
  // Waiting until no requests are running ensures the failed lookup has been handled before
  // anything is checked.
  ASSERT_TRUE(waitFor([] { return TrellHTTPRequest::runningRequestCount() == 0; }));

  EXPECT_EQ(toastText(), "缺少登录数据");
  EXPECT_FALSE(isHudShowing());
  EXPECT_TRUE(messaging->logins.empty());
  EXPECT_EQ(route->tabBarsShown, 0);
  EXPECT_FALSE(UserData::isLogin());
  // Nothing from this login is stored, and the earlier loginInfo and kept password below remain as
  // they were.
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("mUserInfo").is_null());
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("mUserToken").is_null());
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo"), kEarlierLogin);
  EXPECT_EQ(LoginPassword::saved(), "earlier-pw");
  // The typed phone and password stay on the screen for another try.
  EXPECT_EQ(screen->tfphone->text(), "13800138000");
  EXPECT_EQ(screen->tfpwd->text(), "secret1");
}

TEST_F(LoginViewControllerTest, AFailedMessagingLoginKeepsTheCredentialsButStoresNoLogin) {
  school->script("/Login/login", loginReply(kUser));
  // The fake messaging client refuses logins with this text, which then becomes the toast.
  messaging->loginError = "IM refused";
  showLogin();
  logInWith("13800138000", "secret1");
  ASSERT_TRUE(waitFor([&] { return !messaging->logins.empty(); }));

  EXPECT_EQ(toastText(), "IM refused");
  EXPECT_FALSE(isHudShowing());
  EXPECT_EQ(route->tabBarsShown, 0);
  EXPECT_FALSE(UserData::isLogin());
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("mUserInfo").is_null());
  // Unlike the missing-credentials case, loginInfo and the kept password already hold this login,
  // while mUserInfo and the login state stay empty.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo")["name"], "13800138000");
  EXPECT_EQ(LoginPassword::saved(), "secret1");
}

TEST_F(LoginViewControllerTest, ARefusedOrFailedRequestStoresNothing) {
  // A state-0 reply shows its own msg. An HTTP 500 with an empty msg shows the generic connection
  // toast instead.
  const struct {
    const char* name;
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {"refused", ScriptedReply::json({{"state", 0}, {"msg", "密码错误"}}), "密码错误"},
      {"server error", ScriptedReply::json({{"state", 500}, {"msg", ""}}, 500), "连接失败，请重试"},
  };
  // Both replies are queued up front, and each login in the loop takes the next one.
  for (const auto& c : cases) school->script("/Login/login", c.reply);  // answered in this order
  rememberEarlierLogin();
  showLogin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dismissToast();
    const std::size_t before = requestCount("/Login/login");
    logInWith("13800138000", "secret1");
    // The request count tells the rounds apart, and the HUD going away marks the reply as handled.
    ASSERT_TRUE(waitFor([&] { return requestCount("/Login/login") == before + 1 && !isHudShowing(); }));
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_TRUE(messaging->logins.empty());
    EXPECT_FALSE(UserData::isLogin());
    EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo"), kEarlierLogin);
    EXPECT_EQ(LoginPassword::saved(), "earlier-pw");
  }
}

TEST_F(LoginViewControllerTest, ReturnMovesToThePasswordAndThenLogsIn) {
  school->script("/Login/login", kit::Value{{"state", 0}, {"msg", "密码错误"}});
  showLogin();
  ASSERT_TRUE(tester->tap(*screen->tfphone));
  tester->type("13800138000");
  // Return in the phone field moves focus to the password field without sending anything.
  tester->pressReturn();
  EXPECT_TRUE(screen->tfpwd->isFirstResponder());
  EXPECT_EQ(requestCount("/Login/login"), 0u);

  tester->type("secret1");
  // Return in the password field ends editing and sends the login.
  tester->pressReturn();
  EXPECT_FALSE(screen->tfpwd->isFirstResponder());
  EXPECT_TRUE(waitFor([&] { return requestCount("/Login/login") == 1; }));
}

// On a touch screen the drawn keys are the only keyboard: the phone field's number pad, the
// password's letters and number page, delete, and the password's "Done", which logs in.
TEST_F(LoginViewControllerTest, TheOnScreenKeysTypeTheLoginAndDoneSendsIt) {
  school->script("/Login/login", kit::Value{{"state", 0}, {"msg", "密码错误"}});
  showLogin();
  ASSERT_TRUE(tester->tap(*screen->tfphone));
  // The last digit is typed wrong, deleted and typed again, which leaves 13800138000.
  for (const char* key : {"1", "3", "8", "0", "0", "1", "3", "8", "0", "0", "9", "delete", "0"}) {
    ASSERT_TRUE(tester->tapKey(key)) << key;
  }
  EXPECT_EQ(screen->tfphone->text(), "13800138000");
  // tapKey returns false when no key with that title is drawn.
  EXPECT_FALSE(tester->tapKey("return")) << "the number pad has no return key";

  ASSERT_TRUE(tester->tap(*screen->tfpwd));
  // The password field brings a different keyboard; waiting out the animation makes its keys
  // tappable.
  advance(kit::keyboardAnimationDuration);
  // Shift capitalises the next letter, space types a space, and "123" switches to the number page
  // for 1 and 2, which gives "Secret 12".
  for (const char* key : {"shift", "S", "e", "c", "r", "e", "t", "space", "123", "1", "2"}) {
    ASSERT_TRUE(tester->tapKey(key)) << key;
  }
  EXPECT_EQ(screen->tfpwd->text(), "Secret 12");
  tester->writeScreenshotNamed("login-password-on-screen-keys");
  EXPECT_TRUE(screen->tfpwd->isFirstResponder()) << "a key is no tap beside the fields";
  EXPECT_EQ(requestCount("/Login/login"), 0u);

  // Done ends editing and sends the login, just as Return does.
  ASSERT_TRUE(tester->tapKey("Done"));
  EXPECT_FALSE(screen->tfpwd->isFirstResponder());
  ASSERT_TRUE(waitFor([&] { return requestCount("/Login/login") == 1; }));
  // The hash matches the on-screen typing, so the keys reached the field exactly as shown.
  EXPECT_EQ(school->requests("/Login/login").at(0).form.at("password"), FuncPublic::pwdMD5("13800138000", "Secret 12"));
}

TEST_F(LoginViewControllerTest, ATapBesideTheFieldsPutsTheKeyboardAwayAndTallScreensNeverMove) {
  showLogin();
  ASSERT_TRUE(tester->tap(*screen->tfphone));
  ASSERT_TRUE(tester->window().isKeyboardVisible());
  // After the lift time the view is still at y 0, because the default screen is tall enough.
  advance(LoginViewController::liftDuration);
  EXPECT_EQ(screen->view()->frame().origin.y, 0);

  // A tap on empty space near the top ends editing and hides the keyboard.
  tester->tapAt({10, 60});
  EXPECT_FALSE(screen->tfphone->isFirstResponder());
  EXPECT_FALSE(tester->window().isKeyboardVisible());
}

TEST_F(LoginViewControllerTest, ForgotPasswordPresentsTheReset) {
  showLogin();
  ASSERT_TRUE(tester->tapText("忘记密码？"));
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(std::dynamic_pointer_cast<ForgetPwdVC>(screen->presentedViewController()));
  // The reset's own title is on screen, not just presented.
  EXPECT_TRUE(tester->viewWithText("忘记密码"));
}

class ShortScreenLoginTest : public LoginViewControllerTest {
 protected:
  // A 320 × 480 screen, which makes the view lift while a field is edited.
  kit::Size screenSize() const override { return {320, 480}; }
};

TEST_F(ShortScreenLoginTest, TheScreenRisesWhileAFieldIsEdited) {
  showLogin();
  ASSERT_TRUE(tester->tap(*screen->tfphone));
  advance(LoginViewController::liftDuration);
  // The view moves up by shortScreenLift while the phone field is edited.
  EXPECT_EQ(screen->view()->frame().origin.y, -LoginViewController::shortScreenLift);

  // From one field to the other it stays up.
  tester->pressReturn();
  advance(LoginViewController::liftDuration);
  EXPECT_TRUE(screen->tfpwd->isFirstResponder());
  EXPECT_EQ(screen->view()->frame().origin.y, -LoginViewController::shortScreenLift);

  // Ending editing brings the view back to 0 once the lift time has passed.
  tester->tapAt({10, 60});
  advance(LoginViewController::liftDuration);
  EXPECT_FALSE(tester->window().isKeyboardVisible());
  EXPECT_EQ(screen->view()->frame().origin.y, 0);
}

}  // namespace
}  // namespace account_test
