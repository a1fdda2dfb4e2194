/*
 * Verifies DateFormatter's pattern formatting and parsing, its refusal of partial matches, and how
 * its time zone is picked: one given to the formatter, else the setting from
 * TimeZone::setDefaultId, else TZ. Each parsed text is shown again through a full pattern, so the
 * parts a pattern lacks can be checked.
 */
#include "kit/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include "kit/foundation/TimeZone.h"
#include "tests/kit/foundation/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

// 2016-03-05 08:09:10 in Shanghai (UTC+8, no daylight saving).
constexpr Date kMoment = 1457136550;
constexpr const char* kFormatterZone = "Asia/Shanghai";

TEST(DateFormatterTest, PatternsFormatAndParseBack) {
  const struct {
    const char* pattern;
    const char* text;
    const char*
        parsedAs;  // what the text reads as, in "yyyy-MM-dd HH:mm:ss"; parts it lacks start at 1970-01-01 00:00:00
  } cases[] = {
      {"yyyy-MM-dd", "2016-03-05", "2016-03-05 00:00:00"},
      {"yyyy-MM-dd HH:mm:ss", "2016-03-05 08:09:10", "2016-03-05 08:09:10"},
      {"MM-dd HH:mm", "03-05 08:09", "1970-03-05 08:09:00"},
      {"MM-dd", "03-05", "1970-03-05 00:00:00"},
      {"HH:mm", "08:09", "1970-01-01 08:09:00"},
      {"dd", "05", "1970-01-05 00:00:00"},
      {"MM月 HH:mm", "03月 08:09", "1970-03-01 08:09:00"},
      {"yyyy年MM月", "2016年03月", "2016-03-01 00:00:00"},
      {"yyyy年MM月dd日 HH:mm", "2016年03月05日 08:09", "2016-03-05 08:09:00"},
  };
  const DateFormatter full("yyyy-MM-dd HH:mm:ss", kFormatterZone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const DateFormatter formatter(c.pattern, kFormatterZone);
    EXPECT_EQ(formatter.stringFromDate(kMoment), c.text);
    const auto parsed = formatter.dateFromString(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(full.stringFromDate(*parsed), c.parsedAs);
  }
}

TEST(DateFormatterTest, TextsThatDoNotMatchTheWholePatternGiveNothing) {
  const DateFormatter formatter("yyyy-MM-dd HH:mm:ss", kFormatterZone);
  // A date alone is refused against a date-and-time pattern, as are trailing text, month 13,
  // February 30 and hour 25.
  for (const char* text : {"", "abc", "2016-03-05", "2016-03-05 08:09:10 extra", "2016-13-05 08:09:10",
                           "2016-02-30 08:09:10", "2016-03-05 25:00:00"}) {
    EXPECT_EQ(formatter.dateFromString(text), std::nullopt) << text;
  }
}

TEST(DateFormatterTest, TimeZoneDecidesTheWallClock) {
  // kMoment is 00:09 UTC, and New York is five hours behind in early March, giving 19:09 on the
  // evening before.
  DateFormatter formatter("yyyy-MM-dd HH:mm", "America/New_York");
  EXPECT_EQ(formatter.stringFromDate(kMoment), "2016-03-04 19:09");
  formatter.setTimeZone("UTC");
  EXPECT_EQ(formatter.stringFromDate(kMoment), "2016-03-05 00:09");
  // Changing the pattern keeps the zone that was set just before.
  formatter.setDateFormat("HH:mm:ss");
  EXPECT_EQ(formatter.stringFromDate(kMoment), "00:09:10");
}

TEST(DateFormatterTest, DeviceTimeZoneComesFromTheSettingThenTZ) {
  const test::ScopedEnvironment tz("TZ", "America/New_York");
  EXPECT_EQ(TimeZone::defaultId(), "America/New_York");
  // A formatter made without a zone uses the device zone. Moment 0 is midnight UTC, which New York
  // shows as 19:00.
  EXPECT_EQ(DateFormatter("HH:mm").stringFromDate(0), "19:00");

  TimeZone::setDefaultId("Asia/Tokyo");
  EXPECT_EQ(TimeZone::defaultId(), "Asia/Tokyo");
  EXPECT_EQ(DateFormatter("HH:mm").stringFromDate(0), "09:00");
  // Clearing the setting with an empty id goes back to TZ.
  TimeZone::setDefaultId("");
  EXPECT_EQ(TimeZone::defaultId(), "America/New_York");
}

}  // namespace
}  // namespace kit
