/*
 * Checks that LiveErrorReport::logAfterLastFailure keeps only the text after the last
 * "didFailWithError" in a log, returns nothing when the log has no such marker, and never returns
 * more than maxDetailBytes bytes, cutting back to a whole UTF-8 character.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "schoolday/live/LiveErrorReport.h"

namespace {

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(LiveErrorReportTest, OnlyWhatFollowsTheLastFailureLeavesTheLog) {
  const struct {
    std::string log;
    std::optional<std::string> detail;
  } cases[] = {
      {"", std::nullopt},
      {"started\nsecret session lines\n", std::nullopt},
      {"a didFailWithError", ""},
      {"a didFailWithError 1\nb\nc didFailWithError 2\nd\n", " 2\nd\n"},
      {"didFailWithError:" + repeated("x", 5000), ":" + repeated("x", 4095)},
      // Three-byte characters: the cut falls back to the last whole one.
      {"didFailWithError:" + repeated("详", 2000), ":" + repeated("详", 1365)},
      {"didFailWithError" + repeated("详", 2000), repeated("详", 1365)},
  };
  for (const auto& c : cases) {
    // The expected cuts imply a 4096-byte limit. ":" plus 1365 three-byte characters is exactly
    // 4096 bytes. Without the colon, a 1366th character would reach 4098 bytes, so the cut stops
    // at 4095.
    const auto detail = LiveErrorReport::logAfterLastFailure(c.log);
    EXPECT_EQ(detail, c.detail) << c.log.substr(0, 40);
    EXPECT_LE(detail.value_or("").size(), LiveErrorReport::maxDetailBytes);
  }
}

}  // namespace
