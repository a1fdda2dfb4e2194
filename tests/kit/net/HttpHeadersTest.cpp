/*
 * Tests HttpHeaders, whose names match without regard to case. set replaces the value but keeps
 * the first spelling. add merges repeated names into one comma-joined field, in arrival order, at
 * the position where the name first appeared.
 */
#include <gtest/gtest.h>

#include "kit/net/HttpHeaders.h"

namespace kit {
namespace {

TEST(HttpHeadersTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  HttpHeaders headers;
  headers.set("Content-Type", "text/plain");
  headers.set("content-type", "application/json");

  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers.fields().front().first, "Content-Type");
  EXPECT_EQ(headers.value("CONTENT-TYPE"), "application/json");
  EXPECT_FALSE(headers.value("Accept").has_value());
}

TEST(HttpHeadersTest, RepeatedFieldsCombineInOrder) {
  HttpHeaders headers;
  headers.add("Set-Cookie", "a=1");
  headers.add("X-Other", "x");
  headers.add("set-cookie", "b=2");

  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers.value("Set-Cookie"), "a=1, b=2");
  EXPECT_EQ(headers.fields().back().first, "X-Other");
}

}  // namespace
}  // namespace kit
