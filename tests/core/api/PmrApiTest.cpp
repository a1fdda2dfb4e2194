#include <gtest/gtest.h>

#include "core/api/PmrApi.h"
#include "core/api/SelfSignedParams.h"
#include "tests/core/CoreTest.h"
#include "tests/core/api/ExpectedCalls.h"

namespace core_test {
namespace {

using PmrApiTest = CoreTest;

TEST_F(PmrApiTest, EachCallNamesItsPathAndParameters) {
  expectCalls({
      {"version", PmrApi::version(), "/Version", SelfSignedParams::version()},
      {"login", PmrApi::login("13800138000", "HASH", "DEV-1", "6.1"), "/Login/login",
       SelfSignedParams::login("13800138000", "HASH", "DEV-1", "6.1")},
      {"sms code", PmrApi::smscode("13800138000"), "/Login/smscode", SelfSignedParams::smscode("13800138000")},
      {"forgotten password", PmrApi::forgetpwd("13800138000", "HASH", "1234"), "/Login/forgetpwd",
       SelfSignedParams::forgetpwd("13800138000", "HASH", "1234")},
      {"password change",
       PmrApi::updatepwd("TOK", "OLD", "NEW"),
       "/user/updatepwd",
       {{"token", "TOK"}, {"oldpwd", "OLD"}, {"newpwd", "NEW"}}},
      {"crash report",
       PmrApi::clientInfo({{"phone_device_no", "DEV-1"}}),
       "/ClientInfo",
       {{"phone_device_no", "DEV-1"}}},
      {"user info on the messaging side",
       PmrApi::userInfo("pmr2"),
       "http://127.0.0.1:9/EaseMob/Index/info",
       {{"username", "pmr2"}}},
      {"messaging account by id", PmrApi::easeMobInfoById("42"),
       "http://127.0.0.1:9/EaseMob/Index/getEaseMobInfoById?acc_id=42&flag=0", nullptr},
      {"an id cannot add a query parameter", PmrApi::easeMobInfoById("42&flag=1 x"),
       "http://127.0.0.1:9/EaseMob/Index/getEaseMobInfoById?acc_id=42%26flag%3D1%20x&flag=0", nullptr},
  });
}

TEST_F(PmrApiTest, SelfSignedCallsCarryTheirSignAndNoToken) {
  const auto call = PmrApi::version();
  EXPECT_EQ(call.params, (kit::Value{{"app_type", "ios"}, {"sign", "b4b7fffa9d3f57edf7d6"}}));
  EXPECT_FALSE(PmrApi::login("1", "2", "3", "4").params.contains("token"));
}

}  // namespace
}  // namespace core_test
