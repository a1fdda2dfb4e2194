#include "kit/foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace kit {
namespace {

bool isUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

TEST(UuidTest, TextIsUpperCaseHexInGroupsOf8_4_4_4_12) {
  for (int i = 0; i < 20; ++i) {
    const std::string text = Uuid().uuidString();
    ASSERT_EQ(text.size(), 36u) << text;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
      EXPECT_TRUE(dash ? text[at] == '-' : isUpperHex(text[at])) << text << " at " << at;
    }
    EXPECT_EQ(text[14], '4') << "version 4";
  }
}

TEST(UuidTest, EachIsNew) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Uuid().uuidString());
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace kit
