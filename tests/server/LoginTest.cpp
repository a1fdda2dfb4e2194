/*
 * Exercises the school service's login flow end to end through ServiceFixture: login() returns a
 * token and a user record, postSigned signs later requests with a login's token and device, and
 * postSelfSigned and postForm send requests without a login. The cases fix the reply states the
 * application reacts to: 200 success, 400 bad input, 401 signature mismatch, 403 login gone, 404
 * unknown route and 405 expired token. Several tests restart the service with a 60-second token
 * lifetime and advance the fixture's clock to cross the expiry and purge points. The last test
 * reads the request log to check that it records routes and states but no token, hash, sign or
 * messaging password.
 */
#include "tests/server/ServiceFixture.h"

namespace {

class LoginTest : public ServiceFixture {};

// Each demo account logs in and gets its account type as a string and its own class and child
// fields. An empty className or kidName accepts either an empty or an absent field, because
// value() falls back to "" in both cases.
TEST_F(LoginTest, DemoAccountsLogInWithTheirSchoolAndMessagingAccount) {
  struct Case {
    std::string phone;
    std::string type;
    std::string nickname;
    std::string className;
    std::string kidName;
  };
  const std::vector<Case> cases = {
      {"13800000001", "0", "乐乐妈妈", "小一班", "刘乐乐"},
      {"13800000002", "1", "李老师", "小一班", ""},
      {"13800000003", "2", "张园长", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    const auto account = login(c.phone);
    // Tokens are 32 characters long, the same length as the never-issued token used in the logout
    // test.
    EXPECT_EQ(account.token.size(), 32u);
    EXPECT_EQ(account.user.value("account", ""), c.phone);
    EXPECT_EQ(account.user.value("type", ""), c.type);
    EXPECT_EQ(account.user.value("nickname", ""), c.nickname);
    EXPECT_EQ(account.user.value("class_name", ""), c.className);
    EXPECT_EQ(account.user.value("kid_name", ""), c.kidName);
    EXPECT_EQ(account.user.value("kindergarten_name", ""), "芽芽屋幼儿园");
    EXPECT_FALSE(account.user.value("easemob_username", "").empty());
    EXPECT_FALSE(account.user.value("easemob_password", "").empty());
    // Every field of the user record must be a JSON string, not a number or an object.
    for (const auto& [key, value] : account.user.items()) EXPECT_TRUE(value.is_string()) << key;
    // The stored password hash must stay out of the login reply.
    EXPECT_FALSE(account.user.contains("password_hash"));
  }
}

TEST_F(LoginTest, TheTokenAndDeviceOfALoginSignLaterRequests) {
  const auto parent = login("13800000001");
  // The parent looks up the messaging user pmr2, whose nickname is the teacher's, so the lookup
  // crosses accounts.
  const auto reply = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent);
  EXPECT_EQ(reply.value("state", 0), 200);
  EXPECT_EQ(reply["data"].value("nickname", ""), "李老师");

  // The token is bound to the device that logged in: another device's signature does not match.
  const auto elsewhere = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent.token, newDevice());
  // 401 is the state for a signature that does not match, distinct from the 403 of an ended login.
  EXPECT_EQ(elsewhere.value("state", 0), 401);
}

TEST_F(LoginTest, RefusedRequestsGetAClearMessage) {
  const std::string phone = "13800000001";
  const std::string device = newDevice();
  // Keeps the fields in a fixed order, so erasing index 1 below removes deviceNo.
  auto loginFields = [&](const std::string& password) {
    return OrderedFields{{"account", phone},
                         {"deviceNo", device},
                         {"password", signer().passwordHash(phone, password)},
                         {"type", "0"},
                         {"system_version", "17.2"}};
  };
  // Appends a chosen sign value instead of one the signer computes, to produce a mismatch.
  auto withSign = [&](OrderedFields fields, const std::string& sign) {
    fields.emplace_back("sign", sign);
    return formBody(fields);
  };
  // A correctly signed form with the right password, reused below for the missing-field and
  // unknown-path cases.
  auto signedLogin = signer().signSelf(loginFields("123456"));
  auto withoutDevice = signedLogin;
  // Index 1 is deviceNo, so this form is still signed but lacks the device field, and the reply
  // names that field.
  withoutDevice.erase(withoutDevice.begin() + 1);

  struct Case {
    std::string name;
    std::string path;
    std::string body;
    int state;
    std::string msg;
  };
  // Bad credentials, missing fields and an unparsable body give 400, a sign that does not match
  // gives 401, an unknown route gives 404, and a protected route without a token gives 403 with
  // the re-login message.
  const std::vector<Case> cases = {
      {"wrong password", "/Mobilev4/Login/login", formBody(signer().signSelf(loginFields("654321"))), 400,
       "账号或密码错误"},
      {"wrong sign", "/Mobilev4/Login/login", withSign(loginFields("123456"), "0123456789abcdef0123"), 401, "签名错误"},
      {"no sign", "/Mobilev4/Login/login", formBody(loginFields("123456")), 400, "缺少参数: sign"},
      {"missing field", "/Mobilev4/Login/login", formBody(withoutDevice), 400, "缺少参数: deviceNo"},
      {"unknown path", "/Mobilev4/Login/nothing", formBody(signedLogin), 404, "接口不存在"},
      {"malformed body", "/Mobilev4/Login/login", "account=%zz&sign=1", 400, "请求格式错误"},
      {"no token", "/Mobilev4/user/updatepwd", formBody({{"oldpwd", "a"}, {"newpwd", "b"}, {"sign", "c"}}), 403,
       "登录已失效，请重新登录"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // postForm sends the body exactly as built, with no signature or token added.
    const auto reply = postForm(c.path, c.body);
    EXPECT_EQ(reply.value("state", 0), c.state);
    EXPECT_EQ(reply.value("msg", ""), c.msg);
  }
}

TEST_F(LoginTest, AnExpiredTokenAsksForASilentReLogin) {
  // Restarts with a 60-second token lifetime so the clock can cross expiry in one step.
  restart([](school::SchoolSettings& settings) { settings.tokenLifetimeSeconds = 60; });
  const auto first = login("13800000001");
  // 61 seconds puts the token one second past its lifetime.
  clock().advance(61);
  const auto expired = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, first);
  // 405 is the expired-token state, which the application answers by logging in again silently.
  EXPECT_EQ(expired.value("state", 0), 405);

  const auto second = login("13800000001");
  // A fresh login issues a new token rather than reviving the old one.
  EXPECT_NE(second.token, first.token);
  EXPECT_EQ(postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, second).value("state", 0), 200);
  // At 61 seconds the old token is expired but not yet purged, so it still answers 405.
  EXPECT_EQ(postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, first).value("state", 0), 405);
}

TEST_F(LoginTest, APurgedLoginNoLongerLogsIn) {
  restart([](school::SchoolSettings& settings) { settings.tokenLifetimeSeconds = 60; });
  const auto stale = login("13800000001");
  clock().advance(61);
  // Asserted so the purge check below starts from a token that is known to be expired.
  ASSERT_EQ(postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, stale).value("state", 0), 405);

  // A lifetime after expiring, the next login anyone makes forgets it: the application is sent
  // to the login screen instead of logging in again silently.
  clock().advance(60);
  // The clock now stands at 121 seconds, 61 past the 60-second expiry, so this login by another
  // account drops the stale token.
  login("13800000002");
  const auto purged = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, stale);
  // 403 with the re-login message rather than 405, because the token is no longer known at all.
  EXPECT_EQ(purged.value("state", 0), 403);
  EXPECT_EQ(purged.value("msg", ""), "登录已失效，请重新登录");
}

TEST_F(LoginTest, LogoutEndsTheLogin) {
  const auto parent = login("13800000001");
  // Logout is self-signed and carries the token as a form field instead of signing with it.
  const auto logout = postSelfSigned("/Mobilev4/Login/logout", {{"token", parent.token}});
  EXPECT_EQ(logout.value("state", 0), 200);

  const auto after = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent);
  EXPECT_EQ(after.value("state", 0), 403);
  EXPECT_EQ(after.value("msg", ""), "登录已失效，请重新登录");
  // Logging out twice, or with a token the service never issued, still logs the user out.
  EXPECT_EQ(postSelfSigned("/Mobilev4/Login/logout", {{"token", parent.token}}).value("state", 0), 200);
  // A 32-character token that was never issued gets the same 403 as a logged-out one.
  EXPECT_EQ(postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, "0123456789abcdef0123456789abcdef", parent.device)
                .value("state", 0),
            403);
}

// Logins in use are kept in memory: whatever ends one must end it there too, at once, and a
// login ended on one device leaves the same account's other devices logged in.
TEST_F(LoginTest, ALoginInUseEndsAtOnce) {
  restart([](school::SchoolSettings& settings) { settings.tokenLifetimeSeconds = 60; });
  const auto lookUp = [&](const Login& login) {
    return postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, login).value("state", 0);
  };
  // Two logins of one account, named for two devices, each with its own token.
  const auto phone = login("13800000001");
  const auto tablet = login("13800000001");
  ASSERT_EQ(lookUp(phone), 200);
  ASSERT_EQ(lookUp(tablet), 200);

  ASSERT_EQ(postSelfSigned("/Mobilev4/Login/logout", {{"token", phone.token}}).value("state", 0), 200);
  EXPECT_EQ(lookUp(phone), 403);
  EXPECT_EQ(lookUp(tablet), 200);

  clock().advance(61);
  // After 61 seconds the tablet's token has expired (405), while the logged-out phone token stays
  // at 403, so an ended login never turns back into an expired one.
  EXPECT_EQ(lookUp(tablet), 405);
  EXPECT_EQ(lookUp(phone), 403);
}

TEST_F(LoginTest, VersionAndCrashReportAnswerTheApplicationAtStartUp) {
  // The version check needs no login and is self-signed.
  const auto version = postSelfSigned("/Mobilev4/Version", {{"app_type", "ios"}});
  EXPECT_EQ(version.value("state", 0), 200);
  for (const char* key : {"version", "appurl", "info", "update"}) EXPECT_TRUE(version["data"].contains(key)) << key;
  // appurl is built from the port the request reached, so it follows whichever port the fixture
  // bound.
  EXPECT_EQ(version["data"].value("appurl", ""),
            "http://127.0.0.1:" + std::to_string(port()) + "/Html5/Mobilev4/download")
      << "the download page of the service the caller reached";

  // A crash report of a logged-out device is signed with its device id and no token.
  const std::string device = newDevice();
  // The token is empty and the device id signs the request, and account_id is empty for a
  // logged-out device.
  const auto report = postSigned("/Mobilev4/ClientInfo",
                                 {{"account_id", ""},
                                  {"catge", "0"},
                                  {"phone_device_no", device},
                                  {"exception_message", "point:x name:y reason:z "}},
                                 "", device);
  EXPECT_EQ(report.value("state", 0), 200);
  // Signing with a device other than the one named in phone_device_no gives 401.
  const auto forged = postSigned("/Mobilev4/ClientInfo", {{"phone_device_no", device}}, "", newDevice());
  EXPECT_EQ(forged.value("state", 0), 401);
}

TEST_F(LoginTest, TheLogNamesPathsAndStatesButNoSecret) {
  const auto parent = login("13800000001");
  postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent);
  postSelfSigned("/Mobilev4/Login/logout", {{"token", parent.token}});

  const auto lines = logLines();
  ASSERT_GE(lines.size(), 3u);
  // rfind at position 0 checks that the first line starts with method, path and state.
  EXPECT_EQ(lines[0].rfind("POST /Mobilev4/Login/login 200 ", 0), 0u) << lines[0];
  const std::string hash = signer().passwordHash("13800000001", "123456");
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(parent.token), std::string::npos) << line;
    EXPECT_EQ(line.find(hash), std::string::npos) << line;
    // No line may contain "sign" at all, so neither the sign field nor its value reaches the log.
    EXPECT_EQ(line.find("sign"), std::string::npos) << line;
    EXPECT_EQ(line.find(parent.user.value("easemob_password", "")), std::string::npos) << line;
  }
}

}  // namespace
