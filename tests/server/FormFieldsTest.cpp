/*
 * Checks parseForm on form bodies: pairs split on '&' and '=', percent escapes decode to UTF-8,
 * '+' is a space, a bare key gets an empty value, empty segments are skipped, and the last of a
 * repeated key wins. Bad escapes, an empty key or bytes that are not UTF-8 give no value.
 */
#include <gtest/gtest.h>

#include "server/routing/FormFields.h"

namespace {

TEST(FormFieldsTest, DecodesTheApplicationsFormEncoding) {
  struct Case {
    std::string body;
    school::FormFields fields;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"name=%E4%BD%A0%E5%A5%BD&blank=a+b%2Bc", {{"name", "你好"}, {"blank", "a b+c"}}},
      {"empty=&flag&&x=%41", {{"empty", ""}, {"flag", ""}, {"x", "A"}}},
      {"a=1&a=2", {{"a", "2"}}},
  };
  for (const auto& c : cases) {
    const auto fields = school::parseForm(c.body);
    ASSERT_TRUE(fields.has_value()) << c.body;
    EXPECT_EQ(*fields, c.fields) << c.body;
  }
}

TEST(FormFieldsTest, RefusesBrokenEncoding) {
  for (const std::string body : {"a=%zz", "a=%4", "a=%", "=value", "a=%FF%FE"}) {
    EXPECT_FALSE(school::parseForm(body).has_value()) << body;
  }
}

}  // namespace
