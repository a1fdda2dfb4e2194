/*
 * Checks which screen a launch puts up first, and what follows from it. The guide shows until its
 * mark is stored, whatever the login. With the mark, a stored login gives the launch placeholder,
 * which renews the login and then gives way to the tab shell or to the login screen; without a
 * stored login, the login screen shows at once. The renewal table scripts /Login/login and checks
 * the resulting screen, toast, login state and saved credentials, and the last test taps through
 * the guide.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/LoginViewController.h"
#include "app/LoadingVC.h"
#include "app/ViewController.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/Device.h"
#include "tests/app/startup/StartupTest.h"

namespace startup_test {
namespace {

using startup_test::PrintTo;

using test_support::ScriptedReply;

enum class Screen { guide, placeholder, login };

struct FirstScreenCase {
  const char* name;
  bool guidePassed;
  bool loginStored;
  Screen screen;
};

class FirstScreenTest : public StartupTest, public ::testing::WithParamInterface<FirstScreenCase> {};

TEST_P(FirstScreenTest, FollowsTheGuideMarkAndTheStoredLogin) {
  const FirstScreenCase& c = GetParam();
  if (c.guidePassed) passGuide();
  if (c.loginStored) storeLogin();
  // The stalled login reply keeps the placeholder in place, so that the first screen can be
  // checked; only the request count matters here.
  school->script("/Login/login", ScriptedReply::stalled());
  launch();

  // Exactly one of the three root types matches, the one the case names.
  EXPECT_EQ(rootAs<LoadingVC>() != nullptr, c.screen == Screen::guide);
  EXPECT_EQ(rootAs<ViewController>() != nullptr, c.screen == Screen::placeholder);
  EXPECT_EQ(rootAs<LoginViewController>() != nullptr, c.screen == Screen::login);
  // /Version goes out on every launch, so waiting for it lets the launch's requests be made before
  // the login count is checked.
  ASSERT_TRUE(waitFor([&] { return requestCount("/Version") == 1; }));
  // Only the placeholder renews the stored login meanwhile.
  if (c.screen == Screen::placeholder) {
    EXPECT_TRUE(waitFor([&] { return requestCount("/Login/login") == 1; }));
  } else {
    EXPECT_EQ(requestCount("/Login/login"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstScreenTest,
                         ::testing::Values(FirstScreenCase{"FirstRun", false, false, Screen::guide},
                                           FirstScreenCase{"FirstRunWithALogin", false, true, Screen::guide},
                                           FirstScreenCase{"StoredLogin", true, true, Screen::placeholder},
                                           FirstScreenCase{"NoLogin", true, false, Screen::login}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wraps user data in the shape of an accepted login reply: state 200 with the data alongside.
kit::Value loginReply(kit::Value data) { return {{"state", 200}, {"msg", "登录成功"}, {"data", std::move(data)}}; }

// A complete user whose messaging credentials, pmr42 with im-pw, the fixture's hub accepts, so
// renewal succeeds.
const kit::Value kRenewedUser = {
    {"id", 42}, {"token", "T-NEW"}, {"easemob_username", "pmr42"}, {"easemob_password", "im-pw"}};

// A scripted login reply, whether the renewal ends logged in, and the toast it must leave, which
// is empty for none.
struct ReloginCase {
  const char* name;
  ScriptedReply reply;
  bool renewed;
  const char* toast;
};

class PlaceholderTest : public StartupTest, public ::testing::WithParamInterface<ReloginCase> {};

TEST_P(PlaceholderTest, GivesWayToTheTabShellOrTheLoginScreen) {
  const ReloginCase& c = GetParam();
  passGuide();
  storeLogin();
  school->script("/Login/login", c.reply);
  // Answers that show nothing, so that the toast seen is the renewal's.
  school->script("/Version", kit::Value{{"state", 0}, {"msg", ""}});
  school->script("/EaseMob/Index/getEaseMobInfoById", kit::Value{{"state", 0}, {"msg", ""}});
  launch();
  // The renewal may already have answered: a busy machine lets its reply in before the test looks.
  ASSERT_TRUE(std::dynamic_pointer_cast<ViewController>(firstScreen));

  // Waits for the placeholder to leave the root, which it must do in every case.
  ASSERT_TRUE(waitFor([&] { return !rootAs<ViewController>(); })) << "the launch placeholder stays up";
  EXPECT_EQ(rootAs<FakeTabShell>() != nullptr, c.renewed);
  EXPECT_EQ(rootAs<LoginViewController>() != nullptr, !c.renewed);
  EXPECT_EQ(toastText(), c.toast);
  EXPECT_EQ(UserData::isLogin(), c.renewed);
  // A failed renewal leaves no login and an empty token, even when the server sent a token.
  EXPECT_EQ(UserData::getUtoken(), c.renewed ? "T-NEW" : "");
  // The saved credentials survive a failed renewal.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo")["pwd"], "HASH");
}

// Renewal succeeds only with state 200 and messaging credentials that the hub accepts. A refusal
// shows the server's own message, while a missing messaging password and a refused messaging login
// each show a fixed toast.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaceholderTest,
    ::testing::Values(
        ReloginCase{"Renewed", ScriptedReply::json(loginReply(kRenewedUser)), true, ""},
        ReloginCase{"Refused", ScriptedReply::json({{"state", 0}, {"msg", "密码错误"}}), false, "密码错误"},
        // The server keeps the token, which the repair request then carries.
        ReloginCase{"WithoutMessagingPassword",
                    ScriptedReply::json(loginReply({{"id", 42}, {"token", "T-OLD"}, {"easemob_username", "pmr42"}})),
                    false, "缺少登录数据,稍后再试"},
        ReloginCase{
            "MessagingRefuses",
            ScriptedReply::json(loginReply(
                {{"id", 42}, {"token", "T-NEW"}, {"easemob_username", "pmr42"}, {"easemob_password", "wrong"}})),
            false, "消息账号或密码错误"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the guide mark the launch shows the guide. A tap 160 points above the bottom misses its
// tap area, while one at 100 points hits it, shows the login screen and stores "1" under
// LoadingV4.
TEST_F(StartupTest, TheGuidesTapAreaEndsTheGuideForGood) {
  launch();
  ASSERT_TRUE(rootAs<LoadingVC>());
  const double width = kit::Device::screenWidth();
  const double height = kit::Device::screenHeight();

  tester->tapAt({width / 2, height - 160});  // above the tap area
  EXPECT_TRUE(rootAs<LoadingVC>());
  tester->tapAt({width / 2, height - 100});
  EXPECT_TRUE(rootAs<LoginViewController>());
  EXPECT_EQ(FuncPublic::GetDefaultInfo("LoadingV4"), "1");
}

}  // namespace
}  // namespace startup_test
