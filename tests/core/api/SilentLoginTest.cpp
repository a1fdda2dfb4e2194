#include <gtest/gtest.h>

#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/RunLoop.h"
#include "tests/core/api/SchoolTest.h"
#include "tests/support/FakeContext.h"

namespace core_test {
namespace {

using test_support::ScriptedReply;

kit::Value loginReply(kit::Value data) { return {{"state", 200}, {"msg", "登录成功"}, {"data", std::move(data)}}; }

const kit::Value kUser = {{"id", 42},         {"account", "13800138000"},    {"nickname", "小明"},
                          {"token", "T-NEW"}, {"easemob_username", "pmr42"}, {"easemob_password", "im-pw"}};

// Saved credentials, a messaging client and a window route, all fakes.
class SilentLoginTest : public SchoolTest {
 protected:
  void SetUp() override {
    SchoolTest::SetUp();
    route = fakeContext.route;
    messaging = fakeContext.messaging;
    FuncPublic::SaveDefaultInfo({{"name", "13800138000"}, {"pwd", "HASH"}}, "loginInfo");
  }

  std::size_t loginRequests() const { return school->requests("/Login/login").size(); }

  std::shared_ptr<test_support::FakeLoginRoute> route;
  std::shared_ptr<test_support::FakeMessaging> messaging;
};

TEST_F(SilentLoginTest, AtStartUpASuccessStoresTheLoginAndShowsTheTabs) {
  school->script("/Login/login", loginReply(kUser));
  PmrRequest::loginAgain(1);
  ASSERT_TRUE(runUntil([&] { return route->tabBarsShown == 1; }));

  const auto request = school->requests("/Login/login").at(0);
  EXPECT_EQ(request.form, (std::map<std::string, std::string>{{"account", "13800138000"},
                                                              {"password", "HASH"},
                                                              {"deviceNo", "DEV-1"},
                                                              {"type", "0"},
                                                              {"system_version", kit::Device::systemVersion()},
                                                              {"sign", request.form.at("sign")}}));
  EXPECT_EQ(messaging->logins, (std::vector<std::string>{"pmr42/im-pw"}));
  EXPECT_EQ(UserData::getUserID(), "42");
  EXPECT_EQ(UserData::getUtoken(), "T-NEW");
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(toastText(), "");
}

TEST_F(SilentLoginTest, AfterAnExpiredTokenTheScreenIsAskedToReload) {
  school->script("/Login/login", loginReply(kUser));
  EXPECT_FALSE(PmrRequest::isOK({{"state", 405}, {"msg", "token过期"}}, nullptr));
  EXPECT_EQ(toastText(), "登录过期，重新登录中...");
  ASSERT_TRUE(runUntil([&] { return toastText() == "登录成功，请刷新本页面"; }));
  EXPECT_EQ(route->tabBarsShown, 0);
  EXPECT_EQ(UserData::getUtoken(), "T-NEW");
}

TEST_F(SilentLoginTest, FailuresEndInTheLoginScreenAndKeepTheCredentials) {
  const struct {
    const char* name;
    ScriptedReply reply;
    std::optional<std::string> messagingError;
    const char* toast;
  } cases[] = {
      {"refused", ScriptedReply::json({{"state", 0}, {"msg", "密码错误"}}), std::nullopt, "密码错误"},
      {"expired again", ScriptedReply::json({{"state", 405}}), std::nullopt, "登录过期，重新登录中..."},
      {"messaging login fails", ScriptedReply::json(loginReply(kUser)), "IM refused", "IM refused"},
  };
  for (const auto& c : cases) school->script("/Login/login", c.reply);  // answered in this order
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    route->loginScreensShown = 0;
    route->loginIsRoot = false;
    messaging->loginError = c.messagingError;
    const std::size_t before = loginRequests();
    PmrRequest::loginAgain(1);
    ASSERT_TRUE(runUntil([&] { return route->loginScreensShown == 1; }));
    EXPECT_EQ(loginRequests(), before + 1);
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_FALSE(alertMessage());
    EXPECT_FALSE(UserData::isLogin());
    EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo")["pwd"], "HASH");
    EXPECT_EQ(route->tabBarsShown, 0);
  }
}

TEST_F(SilentLoginTest, NoReplyEndsInTheLoginScreen) {
  school->script("/Login/login", ScriptedReply::stalled());
  PmrRequest::loginAgain(1);
  ASSERT_TRUE(runUntil([&] { return loginRequests() == 1; }));
  clock->advance(20);
  kit::RunLoop::main().runPending();
  EXPECT_EQ(route->loginScreensShown, 1);
  EXPECT_EQ(toastText(), "请求超时");
}

TEST_F(SilentLoginTest, MissingMessagingAccountAsksTheServerToRepairIt) {
  school->script("/Login/login", loginReply({{"id", "7 a&b"}, {"easemob_username", "pmr7"}, {"easemob_password", ""}}));
  school->script("/EaseMob/Index/getEaseMobInfoById", kit::Value{{"state", 200}, {"msg", ""}});
  PmrRequest::loginAgain(1);
  ASSERT_TRUE(runUntil([&] { return toastText() == "请尝试重新登录"; }));

  const auto repairs = school->requests("/EaseMob/Index/getEaseMobInfoById");
  ASSERT_EQ(repairs.size(), 1u);
  EXPECT_EQ(repairs[0].query, "acc_id=7%20a%26b&flag=0");
  EXPECT_EQ(repairs[0].form.size(), 2u);
  EXPECT_TRUE(messaging->logins.empty());
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("mUserInfo").is_null());
  // At start-up nothing else could replace the launch placeholder.
  EXPECT_EQ(route->loginScreensShown, 1);
  EXPECT_EQ(route->tabBarsShown, 0);
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo")["pwd"], "HASH");
}

TEST_F(SilentLoginTest, AfterAnExpiredTokenAMissingMessagingAccountKeepsTheScreen) {
  school->script("/Login/login", loginReply({{"id", "7"}, {"easemob_username", ""}, {"easemob_password", "pw"}}));
  school->script("/EaseMob/Index/getEaseMobInfoById", kit::Value{{"state", 200}, {"msg", ""}});
  PmrRequest::loginAgain(0);
  ASSERT_TRUE(runUntil([&] { return toastText() == "请尝试重新登录"; }));
  EXPECT_EQ(route->loginScreensShown + route->tabBarsShown, 0);
}

TEST_F(SilentLoginTest, OneReloginRunsAtATime) {
  school->script("/Login/login", ScriptedReply::stalled());
  PmrRequest::isOK({{"state", 405}}, nullptr);
  PmrRequest::isOK({{"state", 405}}, nullptr);
  PmrRequest::loginAgain(0);
  ASSERT_TRUE(runUntil([&] { return loginRequests() == 1; }));
  kit::RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(loginRequests(), 1u);

  // Once it has ended, the next expired token starts a new one.
  clock->advance(20);
  kit::RunLoop::main().runPending();
  PmrRequest::isOK({{"state", 405}}, nullptr);
  EXPECT_TRUE(runUntil([&] { return loginRequests() == 2; }));
}

}  // namespace
}  // namespace core_test
