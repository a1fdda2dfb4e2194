#include <gtest/gtest.h>

#include "core/api/PmrRequest.h"
#include "core/api/SelfSignedParams.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Md5.h"
#include "tests/core/CoreTest.h"

namespace core_test {
namespace {

// The test settings' salts: "request-salt&=%", "account-salt&=%" and "pw-salt".
class SigningTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    FuncPublic::SaveDefaultInfo("DEV-1", "APPUUID_P");
  }
};

TEST_F(SigningTest, OrdinarySignatureIsFixedForAKnownText) {
  FuncPublic::SaveDefaultInfo("TOK", "mUserToken");
  const kit::Value signedParams = PmrRequest::requestParam({{"a9", "y"}, {"b", "2"}, {"a10", "x"}});
  EXPECT_EQ(signedParams["sign"], "1ac87fcd944f07df3fd4");
  EXPECT_EQ(signedParams["token"], "TOK");
}

struct SigningCase {
  const char* name;
  kit::Value params;
  const char* token;       // stored "mUserToken"; nullptr: none stored
  const char* signedText;  // after "key=" and the request salt
  kit::Value sent;         // the parameters sent, "sign" aside
};

TEST_F(SigningTest, OrdinarySigningTable) {
  const SigningCase cases[] = {
      {"digit runs compare by value",
       {{"a9", "y"}, {"b", "2"}, {"a10", "x"}},
       "TOK",
       "&b=2&a10=x&a9=y&TOK&DEV-1",
       {{"a9", "y"}, {"b", "2"}, {"a10", "x"}, {"token", "TOK"}}},
      {"no parameters", nullptr, "TOK", "&TOK&DEV-1", {{"token", "TOK"}}},
      {"a caller's token is replaced",
       {{"token", "theirs"}, {"page", 2}},
       "TOK",
       "&page=2&TOK&DEV-1",
       {{"page", 2}, {"token", "TOK"}}},
      {"an empty sign takes part",
       {{"sign", ""}, {"id", 7}},
       "TOK",
       "&sign=&id=7&TOK&DEV-1",
       {{"id", 7}, {"token", "TOK"}}},
      {"logged out: two ampersands", {{"page", "1"}}, nullptr, "&page=1&&DEV-1", {{"page", "1"}, {"token", ""}}},
      {"values are not escaped", {{"q", "a b&c"}}, "TOK", "&q=a b&c&TOK&DEV-1", {{"q", "a b&c"}, {"token", "TOK"}}},
      {"case-sensitive, greatest first",
       {{"B", "1"}, {"a", "2"}},
       "TOK",
       "&a=2&B=1&TOK&DEV-1",
       {{"B", "1"}, {"a", "2"}, {"token", "TOK"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FuncPublic::SaveDefaultInfo(c.token ? kit::Value(c.token) : kit::Value(), "mUserToken");
    kit::Value signedParams = PmrRequest::requestParam(c.params);
    const std::string text = std::string("key=request-salt&=%") + c.signedText;
    EXPECT_EQ(signedParams["sign"], kit::md5Hex(text).substr(3, 20));
    signedParams.erase("sign");
    EXPECT_EQ(signedParams, c.sent);
  }
}

TEST_F(SigningTest, HashesOfTheAccountRules) {
  EXPECT_EQ(FuncPublic::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(FuncPublic::md5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(FuncPublic::pwdMD5("13800138000", "secret1"), "803fa0f96c29381da980");
  EXPECT_EQ(FuncPublic::getSignKey("key=account-salt&=%&app_type=ios"), "b4b7fffa9d3f57edf7d6");
}

TEST_F(SigningTest, SelfSignedRequestsCarryTheirOwnSignAndNoToken) {
  const struct {
    const char* name;
    kit::Value params;
    kit::Value expected;
  } cases[] = {
      {"version", SelfSignedParams::version(), {{"app_type", "ios"}, {"sign", "b4b7fffa9d3f57edf7d6"}}},
      {"login",
       SelfSignedParams::login("13800138000", "HASH", "DEV-1", "6.1"),
       {{"account", "13800138000"},
        {"deviceNo", "DEV-1"},
        {"password", "HASH"},
        {"type", "0"},
        {"system_version", "6.1"},
        {"sign", "11de589143d15552c071"}}},
      {"smscode", SelfSignedParams::smscode("13800138000"), {{"tel", "13800138000"}, {"sign", "8bc8cbef60894e547437"}}},
      {"forgetpwd",
       SelfSignedParams::forgetpwd("13800138000", "HASH", "1234"),
       {{"tel", "13800138000"}, {"password", "HASH"}, {"code", "1234"}, {"sign", "7f5bbb096ef39ebb3ec9"}}},
      {"logout", SelfSignedParams::logout("TOK"), {{"token", "TOK"}, {"sign", "7ee75ce8cc9ce8ec3106"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.params, c.expected);
  }
}

}  // namespace
}  // namespace core_test
