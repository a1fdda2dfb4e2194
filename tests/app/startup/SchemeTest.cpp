/*
 * Checks how opened URLs are read. parse accepts only the lowercase pomaru scheme and returns its
 * name=value pairs, and the running application answers every URL as handled without opening any
 * of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SchemeParameters.h"
#include "tests/app/startup/StartupTest.h"

namespace startup_test {
namespace {

TEST(SchemeParametersTest, ReadsNameValuePairsAndSkipsTheRest) {
  const struct {
    const char* url;
    kit::Value parameters;  // null: not the application's scheme
  } cases[] = {
      {"pomaru://a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"pomaru://", kit::Value::object()},
      {"pomaru://a", kit::Value::object()},
      {"pomaru://a=1&b&&c=", {{"a", "1"}, {"c", ""}}},
      {"pomaru://a=1=2", {{"a", "1"}}},
      {"pomaru://a=1&a=2", {{"a", "2"}}},
      {"pomaru://type=3&url=pomaru://x", {{"type", "3"}, {"url", "x"}}},
      {"pomaru://名字=芽芽屋", {{"名字", "芽芽屋"}}},
      {"http://a=1", nullptr},
      {"POMARU://a=1", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto parsed = SchemeParameters::parse(c.url);
    EXPECT_EQ(parsed.value_or(nullptr), c.parameters) << c.url;
  }
}

TEST_F(StartupTest, EveryOpenedUrlIsAnsweredAsHandled) {
  passGuide();
  launch();
  for (const char* url : {"pomaru://a=1&b=2", "pomaru://", "pomaru://&&=", "https://example.test/"}) {
    EXPECT_TRUE(tester->host().application().handleOpenURL(url)) << url;
  }
  EXPECT_TRUE(tester->host().application().openedURLs().empty());
}

}  // namespace
}  // namespace startup_test
