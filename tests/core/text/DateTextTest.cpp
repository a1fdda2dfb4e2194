/*
 * Pins the clock to a Saturday morning in the school's time zone and checks the date texts built
 * from server date strings. These cover reformatting, relative ages, weekdays, today's date and
 * the current timestamp. Cases run from tables, and a failing case prints its input.
 */
#include <gtest/gtest.h>

#include "core/helpers/FuncPublic.h"
#include "tests/core/CoreTest.h"

namespace core_test {
namespace {

// Now is 2016-03-05 10:00:00 in the school's time zone (Asia/Shanghai).
class DateTextTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    clock->set(kSaturdayTen);
  }
  // Seconds since the epoch for the moment stated above the class.
  static constexpr double kSaturdayTen = 1457143200;
};

// An empty format keeps only the date part; input that is empty, null or not a date gives an empty
// text.
TEST_F(DateTextTest, StrToDateReformatsServerDates) {
  const struct {
    kit::Value date;
    const char* format;
    const char* text;
  } cases[] = {
      {"2016-03-05 08:09:10", "MM-dd", "03-05"},
      {"2016-03-05", "", "2016-03-05"},
      {"2016-03-05 08:09:10.12345", "HH:mm", "08:09"},  // 25 characters: the first 19 are read
      {"2016-03-05 08:09:10", "", "2016-03-05"},
      {"", "MM-dd", ""},
      {nullptr, "MM-dd", ""},
      {"not a date", "MM-dd", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FuncPublic::strToDate(c.date, c.format), c.text) << c.date.dump();
}

// Up to 60 seconds old, or in the future, reads as just now. After that come minutes up to 3600 s,
// then hours within the same day, then yesterday up to 86400 s. Older dates in the same year show
// month, day and time, and earlier years show the full date. Unreadable input gives the unknown
// text.
TEST_F(DateTextTest, PrettyDateByAgeAndCalendarDay) {
  const struct {
    const char* date;
    const char* text;
  } cases[] = {
      {"2016-03-05 09:59:00", "刚刚"},      // 60 s
      {"2016-03-05 12:00:00", "刚刚"},      // in the future
      {"2016-03-05 09:58:59", "1分钟前"},   // 61 s
      {"2016-03-05 09:00:00", "60分钟前"},  // 3600 s
      {"2016-03-05 08:59:59", "1小时前"},   // 3601 s, same day
      {"2016-03-05 00:00:00", "10小时前"},
      {"2016-03-04 11:00:00", "昨天 11:00"},   // 23 h, the day before
      {"2016-03-04 10:00:00", "昨天 10:00"},   // 86400 s
      {"2016-03-04 09:59:59", "03-04 09:59"},  // 86401 s
      {"2016-01-02 08:09:10", "01-02 08:09"},
      {"2015-12-31 23:00:00", "2015-12-31"},
      {"", "未知"},
      {"yesterday", "未知"},
  };
  for (const auto& c : cases) EXPECT_EQ(FuncPublic::prettyDate(c.date), c.text) << c.date;
}

TEST_F(DateTextTest, PrettyDateJustAfterMidnightIsYesterday) {
  // 9.5 hours before 10:00 is 00:30, so 23:00 the day before is 5400 s old, past the minutes range
  // and on another day, and reads as yesterday.
  clock->set(kSaturdayTen - 9.5 * 3600);  // 00:30
  EXPECT_EQ(FuncPublic::prettyDate("2016-03-04 23:00:00"), "昨天 23:00");
  EXPECT_EQ(FuncPublic::prettyDate("2016-03-05 00:00:00"), "30分钟前");
}

TEST_F(DateTextTest, WeekTodayAndTimestamp) {
  EXPECT_EQ(FuncPublic::week("2016-03-05"), "周六");
  EXPECT_EQ(FuncPublic::week("2016-03-06"), "周日");
  EXPECT_EQ(FuncPublic::week("2016-03-07"), "周一");
  // An unreadable date reads as Sunday.
  EXPECT_EQ(FuncPublic::week("unreadable"), "周日");
  EXPECT_EQ(FuncPublic::today(), "2016-03-05");
  // The timestamp rounds to the nearest second: 1457143200.6 gives 1457143201.
  clock->set(kSaturdayTen + 0.6);
  EXPECT_EQ(FuncPublic::timestamp(), "1457143201");
}

}  // namespace
}  // namespace core_test
