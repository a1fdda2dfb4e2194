/*
 * Runs the client's login, signing, token-expiry and logout paths against the test service and
 * checks the replies along with what the client keeps: toast and alert text, the stored login, and
 * the fake route and messaging contexts. Requests go through postLogin, postSessionRequest and
 * post, which sign as the client does, so the salt settings and the stored user decide whether a
 * request is accepted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/api/SelfSignedParams.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/Device.h"
#include "tests/server/client/ClientFixture.h"

namespace client_test {
namespace {

TEST_F(ClientTest, TheDemoParentLogsInAndIsServed) {
  const Answer login = postLogin(kParentPhone, kPassword);
  ASSERT_TRUE(PmrRequest::isOK(login.reply, nullptr)) << login.reply.dump();
  EXPECT_EQ(login.response->statusCode, 200);
  const kit::Value& user = login.reply["data"];
  EXPECT_EQ(user.value("account", ""), kParentPhone);
  EXPECT_EQ(user.value("type", ""), "0");
  EXPECT_FALSE(user.value("token", "").empty());
  EXPECT_FALSE(user.value("easemob_username", "").empty());

  // Storing the login lets postSessionRequest sign with its token; the reply names the demo
  // parent's messaging user and no toast shows.
  UserData::setUserData(user, 1);
  const Answer info = postSessionRequest();
  EXPECT_TRUE(PmrRequest::isOK(info.reply, nullptr)) << info.reply.dump();
  EXPECT_EQ(info.reply["data"].value("easemob_username", ""), "pmr2");
  EXPECT_EQ(toastText(), "");
}

TEST_F(ClientTest, RefusedLoginsShowTheServiceMessageAndStoreNothing) {
  const struct {
    const char* phone;
    const char* password;
  } cases[] = {{kParentPhone, "654321"}, {"13900000009", kPassword}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone + std::string("/") + c.password);
    const Answer login = postLogin(c.phone, c.password);
    EXPECT_EQ(login.state(), 400);
    EXPECT_FALSE(PmrRequest::isOK(login.reply, nullptr));
    // The same words whether the phone is known or not.
    EXPECT_EQ(toastText(), "账号或密码错误");
    EXPECT_FALSE(UserData::isLogin());
    // Clearing the toast keeps the next case from reading the previous case's text.
    dismissToast();
  }
}

TEST_F(ClientTest, ASignThatDoesNotMatchTheRequestIsRefused) {
  // Both salts are read before any change so that each case can put its salt back.
  const std::string requestSalt = Settings::shared().requestSalt();
  const std::string accountSalt = Settings::shared().accountSalt();
  logIn();
  const struct {
    const char* name;
    std::function<Answer()> send;
  } cases[] = {
      {"login changed after signing",
       [&] {
         kit::Value params = SelfSignedParams::login(kParentPhone, FuncPublic::pwdMD5(kParentPhone, kPassword),
                                                     FuncPublic::GetkeychainUUID(), kit::Device::systemVersion());
         // Changing type after the signature was computed must break the sign.
         params["type"] = "1";
         return post("/Login/login", params);
       }},
      {"ordinary request changed after signing",
       [&] {
         kit::Value params = PmrRequest::requestParam({{"username", "pmr2"}});
         params["username"] = "pmr3";
         return post(apiBaseUrl() + "/EaseMob/Index/info", params);
       }},
      {"login signed with another account salt",
       [&] {
         // The salt is restored right after the send, so later cases and the closing request are
         // signed with the right one.
         changeSetting("account_salt", accountSalt + "!");
         const Answer answer = postLogin(kParentPhone, kPassword);
         changeSetting("account_salt", accountSalt);
         return answer;
       }},
      {"ordinary request signed with another request salt",
       [&] {
         changeSetting("request_salt", "!" + requestSalt);
         const Answer answer = postSessionRequest();
         changeSetting("request_salt", requestSalt);
         return answer;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = c.send();
    EXPECT_EQ(answer.state(), 401) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), "签名错误");
  }
  // None of them harmed the login.
  EXPECT_EQ(postSessionRequest().state(), 200);
}

TEST_F(ClientTest, AnExpiredTokenIsRenewedBySilentLogin) {
  // The fakes are copied first so the test can read afterwards what the client did with them.
  const auto route = fakeContext.route;
  const auto messaging = fakeContext.messaging;
  const kit::Value user = logIn();
  const std::string expiredToken = UserData::getUtoken();

  // Moving the service clock one second past the token lifetime makes the next request answer 405,
  // which starts a silent re-login.
  service().clock().advance(ClientService::kTokenLifetimeSeconds + 1);
  const Answer expired = postSessionRequest();
  EXPECT_EQ(expired.state(), 405);
  EXPECT_FALSE(PmrRequest::isOK(expired.reply, nullptr));
  EXPECT_EQ(toastText(), "登录过期，重新登录中...");
  ASSERT_TRUE(runUntil([&] { return toastText() == "登录成功，请刷新本页面"; }));

  EXPECT_NE(UserData::getUtoken(), expiredToken);
  // The silent login signed in to messaging exactly once, with the stored username and password,
  // and no login screen was shown.
  EXPECT_EQ(messaging->logins,
            std::vector<std::string>{user.value("easemob_username", "") + "/" + user.value("easemob_password", "")});
  EXPECT_EQ(route->loginScreensShown, 0);
  EXPECT_EQ(postSessionRequest().state(), 200);
}

TEST_F(ClientTest, AfterLogoutTheNextRequestEndsTheLogin) {
  const auto route = fakeContext.route;
  logIn();
  // Logout is signed with the current token; after it the service answers 403, and the client ends
  // the login, shows the login screen once and raises an alert.
  const Answer logout = post("/Login/logout", SelfSignedParams::logout(UserData::getUtoken()));
  EXPECT_TRUE(PmrRequest::isOK(logout.reply, nullptr)) << logout.reply.dump();

  const Answer after = postSessionRequest();
  EXPECT_EQ(after.state(), 403);
  EXPECT_FALSE(PmrRequest::isOK(after.reply, nullptr));
  EXPECT_EQ(route->loginScreensShown, 1);
  EXPECT_EQ(alertMessage(), "登录已失效，请重新登录");
  EXPECT_FALSE(UserData::isLogin());
  EXPECT_EQ(UserData::getUtoken(), "");
  // The credentials of the silent re-login stay for the login screen.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("loginInfo").value("name", ""), kParentPhone);
}

}  // namespace
}  // namespace client_test
