/*
 * Confirms that parseJson refuses text nested deeper than kJsonDepthLimit, or than a limit passed
 * as a second argument. Arrays and objects both count toward the depth, but brackets inside
 * strings do not. nested builds depth opening brackets followed by as many closing ones.
 */
#include "kit/foundation/JsonParse.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParseTest, NestingDeeperThanTheLimitIsRefused) {
  const struct {
    const char* name;
    std::string text;
    bool parsed;
  } cases[] = {
      {"flat", R"({"a": [1, 2, {"b": null}]})", true},
      {"at the limit", nested(kJsonDepthLimit), true},
      {"one deeper", nested(kJsonDepthLimit + 1), false},
      {"far deeper", nested(100'000), false},
      {"objects count too", std::string(kJsonDepthLimit + 1, '{'), false},
      {"brackets in strings do not count", R"({"a": ")" + std::string(1000, '[') + R"("})", true},
      {"an escaped quote keeps the string open", R"({"a": "\"[[[["})", true},
      {"malformed", "{\"a\":", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!parseJson(c.text).is_discarded(), c.parsed);
  }
  // With a limit of 9, ten nested arrays are one level too deep.
  EXPECT_TRUE(parseJson(nested(10), 9).is_discarded());
  // Bytes parse like text, multibyte characters included.
  const Data bytes = dataFromString(R"({"msg": "好"})");
  EXPECT_EQ(parseJson(bytes).value("msg", ""), "好");
}

}  // namespace
}  // namespace kit
