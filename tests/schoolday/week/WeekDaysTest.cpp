#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/foundation/DateFormatter.h"
#include "schoolday/week/WeekDays.h"
#include "tests/core/CoreTest.h"

namespace {

using WeekDaysTest = core_test::CoreTest;

TEST_F(WeekDaysTest, WeeksRunMondayToSundayAcrossMonthsAndYears) {
  struct Case {
    std::string today;  // at noon
    long offset;
    std::string monday;
    std::string sunday;
  };
  const std::vector<Case> cases = {
      {"2026-12-13", 0, "2026-12-07", "2026-12-13"},   // a Sunday closes the week begun six days earlier
      {"2026-12-14", 0, "2026-12-14", "2026-12-20"},   // a Monday opens its week
      {"2026-12-13", -1, "2026-11-30", "2026-12-06"},  // back across a month end
      {"2027-01-01", -1, "2026-12-21", "2026-12-27"},  // back into the year before
      {"2027-01-01", 0, "2026-12-28", "2027-01-03"},   // a week spanning the new year
      {"2026-01-31", 1, "2026-02-02", "2026-02-08"},   // on across a month end
      {"2026-12-14", 52, "2027-12-13", "2027-12-19"},  // no bound on the offset
      {"2026-12-14", -520, "2016-12-26", "2017-01-01"},
  };
  const kit::DateFormatter noon("yyyy-MM-dd HH:mm");
  const kit::DateFormatter day("yyyy-MM-dd");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today + " " + std::to_string(c.offset));
    const auto today = noon.dateFromString(c.today + " 12:00");
    ASSERT_TRUE(today);
    EXPECT_EQ(WeekDays::weekMonDay(*today, c.offset), c.monday);
    EXPECT_EQ(WeekDays::weekSunDay(*today, c.offset), c.sunday);
    const kit::Date moved = WeekDays::dayByPage(*today, c.offset);
    EXPECT_EQ(day.stringFromDate(moved), day.stringFromDate(*today + 7 * 24 * 3600 * c.offset));
    EXPECT_EQ(noon.stringFromDate(moved).substr(11), "00:00");
  }
}

}  // namespace
