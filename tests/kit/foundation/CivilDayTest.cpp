/*
 * Covers both ways a civil day is found. dayFromText accepts only a strict year-month-day text
 * naming a real date. deviceDayOf takes a moment to its calendar day in the device zone, and each
 * of its cases runs twice: once with the zone named by TZ, and once with TZ at UTC and the zone
 * chosen through TimeZone::setDefaultId.
 */
#include "kit/foundation/CivilDay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/TimeZone.h"
#include "tests/kit/foundation/ScopedEnvironment.h"

namespace kit {
namespace {

TEST(CivilDayTest, ReadsOnlyWholeDaysOfTheCalendar) {
  struct Case {
    std::string text;
    std::optional<DateComponents> day;
  };
  const auto day = [](int year, int month, int dayOfMonth) {
    return DateComponents{.year = year, .month = month, .day = dayOfMonth};
  };
  // Any change in field width, separator, digit script or trailing text is refused, as are
  // out-of-range months, days past the month's end and February 29 outside leap years.
  const std::vector<Case> cases = {
      {"2020-03-07", day(2020, 3, 7)},   {"2020-02-29", day(2020, 2, 29)},  // a leap year
      {"2000-02-29", day(2000, 2, 29)},                                     // divisible by 400
      {"2021-12-31", day(2021, 12, 31)}, {"2021-02-29", std::nullopt},      // not a leap year
      {"1900-02-29", std::nullopt},                                         // divisible by 100
      {"2020-04-31", std::nullopt},      {"2020-13-01", std::nullopt},
      {"2020-00-10", std::nullopt},      {"2020-01-00", std::nullopt},
      {"2020-3-7", std::nullopt},        {"20-03-07", std::nullopt},
      {"2020-03-07 ", std::nullopt},     {"2020-03-07 08:00:00", std::nullopt},
      {"2020/03/07", std::nullopt},      {"２０２０-03-07", std::nullopt},
      {"不是日期", std::nullopt},        {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dayFromText(c.text), c.day) << c.text;
}

// Moments on either side of midnight in zones ahead of and behind UTC: the day is the device
// zone's, whether $TZ names it or a zone was chosen for the kit.
TEST(CivilDayTest, TheDayOfAMomentIsTheDeviceZones) {
  struct Case {
    std::string zone;
    std::string wallTime;  // in `zone`
    DateComponents day;
  };
  const std::vector<Case> cases = {
      {"Asia/Shanghai", "2026-12-16 00:00:00", {.year = 2026, .month = 12, .day = 16}},
      {"Asia/Shanghai", "2026-12-15 23:59:59", {.year = 2026, .month = 12, .day = 15}},
      {"America/New_York", "2027-01-01 00:30:00", {.year = 2027, .month = 1, .day = 1}},
      {"America/New_York", "2026-12-31 23:30:00", {.year = 2026, .month = 12, .day = 31}},
      {"Pacific/Kiritimati", "2024-02-29 00:00:01", {.year = 2024, .month = 2, .day = 29}},
  };
  for (const auto& c : cases) {
    // The moment is fixed from the wall time in the case's own zone, independent of TZ, so only
    // deviceDayOf's zone handling decides the day.
    const Date moment = DateFormatter("yyyy-MM-dd HH:mm:ss", c.zone).dateFromString(c.wallTime).value();
    {
      const test::ScopedEnvironment tz("TZ", c.zone);
      EXPECT_EQ(deviceDayOf(moment), c.day) << c.zone << " " << c.wallTime << " from $TZ";
    }
    // With TZ at UTC, only the chosen zone can put a moment such as New York's 23:30 on 2026-12-31
    // on that day rather than the next.
    const test::ScopedEnvironment tz("TZ", "UTC");
    TimeZone::setDefaultId(c.zone);
    EXPECT_EQ(deviceDayOf(moment), c.day) << c.zone << " " << c.wallTime << " chosen";
    // An empty id clears the chosen zone, so later cases and tests fall back to TZ.
    TimeZone::setDefaultId("");
  }
}

}  // namespace
}  // namespace kit
