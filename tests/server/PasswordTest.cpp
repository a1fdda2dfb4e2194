/*
 * Tests the password reset by SMS code and the password change, through the service fixture.
 * requestCode has the service send a code to the test phone and reads it from the last captured
 * SMS. reset posts that code with the signer's hash of a new password. loginState logs in from a
 * new device and returns only the reply's state. The tests move the fixture's clock to check
 * expiry, and they treat "123456" as the account's password at the start.
 */
#include "tests/server/ServiceFixture.h"

namespace {

class PasswordTest : public ServiceFixture {
 protected:
  static constexpr const char* phone = "13800000001";

  // Takes the first run of digits in the last captured SMS. For example, "code 482913, valid"
  // gives "482913". When the digits end the text, find_first_not_of gives npos, and substr then
  // takes everything to the end. It returns empty when no SMS was captured or the text has no
  // digit.
  std::string requestCode() {
    const auto reply = postSelfSigned("/Mobilev4/Login/smscode", {{"tel", phone}});
    EXPECT_EQ(reply.value("state", 0), 200) << reply.dump();
    const auto messages = smsMessages();
    if (messages.empty()) return "";
    EXPECT_EQ(messages.back().first, phone);
    const std::string& text = messages.back().second;
    const auto start = text.find_first_of("0123456789");
    return start == std::string::npos ? "" : text.substr(start, text.find_first_not_of("0123456789", start) - start);
  }

  // The password is sent only as the signer's hash of the phone and the new password; a later test
  // shows that plain text is refused.
  kit::Value reset(const std::string& code, const std::string& newPassword) {
    return postSelfSigned("/Mobilev4/Login/forgetpwd",
                          {{"tel", phone}, {"password", signer().passwordHash(phone, newPassword)}, {"code", code}});
  }

  int loginState(const std::string& password) { return loginReply(phone, password, newDevice()).value("state", 0); }
};

TEST_F(PasswordTest, AnSmsCodeResetsThePasswordOnce) {
  const std::string code = requestCode();
  // A code that is not six digits stops the test here, so it never posts an empty code.
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(reset(code, "abcdef").value("state", 0), 200);
  EXPECT_EQ(loginState("abcdef"), 200);
  EXPECT_EQ(loginState("123456"), 400);
  // Reusing a code that has already worked gets the same reply as having no pending code, so a
  // successful reset uses the code up.
  EXPECT_EQ(reset(code, "ghijkl").value("msg", ""), "请先获取验证码");
}

TEST_F(PasswordTest, AnSmsCodeExpiresAfterTenMinutes) {
  const std::string code = requestCode();
  // A full 600 seconds is already too late, while the later 1 + 599 seconds on a new code still
  // works.
  clock().advance(600);
  const auto late = reset(code, "abcdef");
  EXPECT_EQ(late.value("state", 0), 400);
  EXPECT_EQ(late.value("msg", ""), "验证码已过期，请重新获取");
  EXPECT_EQ(loginState("123456"), 200);

  clock().advance(1);
  const std::string fresh = requestCode();
  clock().advance(599);
  EXPECT_EQ(reset(fresh, "abcdef").value("state", 0), 200);
}

TEST_F(PasswordTest, WrongCodesAreRefusedAndFiveOfThemUseTheCodeUp) {
  const std::string code = requestCode();
  // Chooses a wrong code that cannot equal the real one.
  const std::string wrong = code == "000000" ? "111111" : "000000";
  for (int attempt = 0; attempt < 5; ++attempt) EXPECT_EQ(reset(wrong, "abcdef").value("msg", ""), "验证码错误");
  // After five misses the right code is refused as if none had been requested.
  EXPECT_EQ(reset(code, "abcdef").value("msg", ""), "请先获取验证码");
  EXPECT_EQ(loginState("123456"), 200);
}

TEST_F(PasswordTest, ResetRefusesUnknownPhonesAndMalformedHashes) {
  EXPECT_EQ(postSelfSigned("/Mobilev4/Login/smscode", {{"tel", "13900000000"}}).value("msg", ""), "该手机号未注册");
  const std::string code = requestCode();
  const auto reply =
      postSelfSigned("/Mobilev4/Login/forgetpwd", {{"tel", phone}, {"password", "plain text"}, {"code", code}});
  EXPECT_EQ(reply.value("msg", ""), "密码格式错误");
  EXPECT_EQ(loginState("123456"), 200);
}

TEST_F(PasswordTest, ChangeNeedsTheOldPassword) {
  const auto parent = login(phone);
  auto change = [&](const std::string& oldPassword, const std::string& newPassword) {
    return postSigned(
        "/Mobilev4/user/updatepwd",
        {{"oldpwd", signer().passwordHash(phone, oldPassword)}, {"newpwd", signer().passwordHash(phone, newPassword)}},
        parent);
  };
  // The old password goes as a hash like the new one; a wrong one must leave "123456" working.
  const auto wrong = change("000000", "abcdef");
  EXPECT_EQ(wrong.value("msg", ""), "旧密码错误");
  EXPECT_EQ(loginState("123456"), 200);

  EXPECT_EQ(change("123456", "abcdef").value("state", 0), 200);
  EXPECT_EQ(loginState("abcdef"), 200);
  EXPECT_EQ(loginState("123456"), 400);
}

}  // namespace
