/*
 * Tests of MessageTimeText::text, which formats a millisecond timestamp against a given now in a
 * named time zone. The fixed now and the boundary cases show the format changing at each midnight
 * and at the start of the year. Today gives only the time, yesterday adds the 昨天 prefix, earlier
 * days this year give month and day, and earlier years the full date.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "kit/foundation/Calendar.h"
#include "services/chatkit/MessageTimeText.h"

namespace services {
namespace {

constexpr const char* zone = "Asia/Shanghai";

std::int64_t millisecondsAt(const kit::DateComponents& when) {
  // The calendar's date is scaled by 1000 and truncated to the integer milliseconds that text()
  // takes.
  return static_cast<std::int64_t>(kit::Calendar(zone).date(when) * 1000);
}

struct TimeCase {
  const char* name;
  kit::DateComponents message;
  std::string expected;
};

class MessageTimeTextTest : public ::testing::TestWithParam<TimeCase> {};

// Now is 2026-03-02 09:30 in Shanghai: early in the year, the day after the end of February.
TEST_P(MessageTimeTextTest, ShowsTheTimeRelativeToNow) {
  const kit::Date now = kit::Calendar(zone).date({2026, 3, 2, 9, 30, 0});
  EXPECT_EQ(MessageTimeText::text(millisecondsAt(GetParam().message), now, zone), GetParam().expected);
}

// startOfYesterday uses hour 24 of 28 February, which the expected "昨天 00:00" shows rolls over to
// midnight at the start of 1 March.
INSTANTIATE_TEST_SUITE_P(Boundaries, MessageTimeTextTest,
                         ::testing::Values(TimeCase{"startOfToday", {2026, 3, 2, 0, 0, 0}, "00:00"},
                                           TimeCase{"justNow", {2026, 3, 2, 9, 29, 59}, "09:29"},
                                           TimeCase{"laterToday", {2026, 3, 2, 23, 0, 0}, "23:00"},
                                           TimeCase{"lastSecondOfYesterday", {2026, 3, 1, 23, 59, 59}, "昨天 23:59"},
                                           TimeCase{"startOfYesterday", {2026, 2, 28, 24, 0, 0}, "昨天 00:00"},
                                           TimeCase{"dayBeforeYesterday", {2026, 2, 28, 23, 59, 0}, "02-28"},
                                           TimeCase{"firstOfTheYear", {2026, 1, 1, 0, 0, 0}, "01-01"},
                                           TimeCase{"lastYear", {2025, 12, 31, 23, 59, 0}, "2025-12-31"},
                                           TimeCase{"longAgo", {2015, 3, 5, 8, 9, 0}, "2015-03-05"}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the first day of a year the previous evening is still yesterday, while two days back already
// shows the full date with last year.
TEST(MessageTimeTextYearTest, YesterdayAcrossNewYearIsStillYesterday) {
  const kit::Date now = kit::Calendar(zone).date({2026, 1, 1, 8, 0, 0});
  EXPECT_EQ(MessageTimeText::text(millisecondsAt({2025, 12, 31, 20, 5, 0}), now, zone), "昨天 20:05");
  EXPECT_EQ(MessageTimeText::text(millisecondsAt({2025, 12, 30, 20, 5, 0}), now, zone), "2025-12-30");
}

}  // namespace
}  // namespace services
