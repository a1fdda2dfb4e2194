/*
 * Exercises Calendar's weekday numbering, month lengths, month and day arithmetic and component
 * round trips in fixed zones. Each case is written as wall-clock text and turned into a Date
 * through Wall, so expected values read as local times rather than raw seconds.
 */
#include "kit/foundation/Calendar.h"

#include <gtest/gtest.h>

#include "kit/foundation/DateFormatter.h"

namespace kit {
namespace {

// Reads and writes "yyyy-MM-dd HH:mm" in one zone, so cases read as wall-clock times.
class Wall {
 public:
  // operator() calls value(), so a case text that fails to parse throws instead of yielding a
  // default Date.
  explicit Wall(const char* zone) : formatter_("yyyy-MM-dd HH:mm", zone) {}
  Date operator()(const char* text) const { return formatter_.dateFromString(text).value(); }
  std::string text(Date date) const { return formatter_.stringFromDate(date); }

 private:
  DateFormatter formatter_;
};

constexpr const char* kZone = "Asia/Shanghai";

TEST(CalendarTest, WeekdayRunsFromSundayOneToSaturdaySeven) {
  const Calendar calendar(kZone);
  const Wall wall(kZone);
  const struct {
    const char* date;
    int weekday;
  } cases[] = {{"2016-03-06 00:00", 1}, {"2024-01-01 23:59", 2}, {"2016-03-05 08:09", 7}, {"1970-01-01 00:00", 5}};
  // 1970-01-01 was a Thursday, so it must read as 5 when Sunday counts as 1.
  for (const auto& c : cases) EXPECT_EQ(calendar.weekday(wall(c.date)), c.weekday) << c.date;
}

TEST(CalendarTest, DaysInMonthAndFirstWeekday) {
  const Calendar calendar(kZone);
  // 2000 is a leap year as a multiple of 400, while 1900, a multiple of 100, is not; firstWeekday
  // uses the same numbering, so February 2016, which opened on a Monday, gives 2.
  const struct {
    int year, month, days, firstWeekday;
  } cases[] = {
      {2016, 2, 29, 2}, {2015, 2, 28, 1}, {2000, 2, 29, 3},  {1900, 2, 28, 5},
      {2016, 4, 30, 6}, {2016, 5, 31, 1}, {2016, 12, 31, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(calendar.daysInMonth(c.year, c.month), c.days);
    EXPECT_EQ(calendar.firstWeekdayOfMonth(c.year, c.month), c.firstWeekday);
    // A moment late on the 15th must give the same answers through the Date overloads as through
    // year and month.
    const Date middle = calendar.date({.year = c.year, .month = c.month, .day = 15, .hour = 23});
    EXPECT_EQ(calendar.daysInMonth(middle), c.days);
    EXPECT_EQ(calendar.firstWeekdayOfMonth(middle), c.firstWeekday);
  }
}

TEST(CalendarTest, AddingMonthsClampsTheDayAndKeepsTheTime) {
  const Calendar calendar(kZone);
  const Wall wall(kZone);
  // The day is kept unless the target month is shorter. For example, 2016-01-31 plus 13 months
  // lands on 2017-02-31, which clamps to 2017-02-28 because 2017 is not a leap year.
  const struct {
    const char* from;
    int months;
    const char* to;
  } cases[] = {
      {"2016-03-31 10:30", -1, "2016-02-29 10:30"}, {"2015-03-31 10:30", -1, "2015-02-28 10:30"},
      {"2016-01-31 10:30", 1, "2016-02-29 10:30"},  {"2016-12-15 10:30", 1, "2017-01-15 10:30"},
      {"2016-01-31 10:30", 13, "2017-02-28 10:30"}, {"2016-05-31 10:30", -1, "2016-04-30 10:30"},
      {"2016-03-05 10:30", 0, "2016-03-05 10:30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wall.text(calendar.addingMonths(wall(c.from), c.months)), c.to) << c.from << " + " << c.months;
  }
}

TEST(CalendarTest, AddingDaysGoesByCalendarDayAcrossDaylightSavingChanges) {
  // Days are added to the wall-clock date, not as fixed 24-hour steps. New York's clocks sprang
  // forward on 2016-03-13, so noon to noon spans 23 hours. Berlin's fell back on 2016-10-30,
  // giving 25.
  const struct {
    const char* zone;
    const char* from;
    int days;
    const char* to;
    double hoursBetween;
  } cases[] = {
      {"America/New_York", "2016-03-12 12:00", 1, "2016-03-13 12:00", 23},
      {"Europe/Berlin", "2016-10-29 12:00", 1, "2016-10-30 12:00", 25},
      {"Asia/Shanghai", "2016-02-28 08:00", 2, "2016-03-01 08:00", 48},
      {"Asia/Shanghai", "2016-03-01 08:00", -1, "2016-02-29 08:00", -24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.from);
    const Calendar calendar(c.zone);
    const Wall wall(c.zone);
    const Date result = calendar.addingDays(wall(c.from), c.days);
    EXPECT_EQ(wall.text(result), c.to);
    // Date differences are in seconds, so dividing by 3600 gives hours, signed by direction, as
    // the -1 day case gives -24.
    EXPECT_EQ((result - wall(c.from)) / 3600, c.hoursBetween);
  }
}

TEST(CalendarTest, ComponentsRoundTripAndStartOfDay) {
  const Calendar calendar(kZone);
  const Date moment = 1457136550;  // 2016-03-05 08:09:10
  const DateComponents parts = calendar.components(moment);
  EXPECT_EQ(parts,
            (DateComponents{.year = 2016, .month = 3, .day = 5, .hour = 8, .minute = 9, .second = 10, .weekday = 7}));
  EXPECT_EQ(calendar.date(parts), moment);

  const Date midnight = calendar.startOfDay(moment);
  EXPECT_EQ(moment - midnight, 8 * 3600 + 9 * 60 + 10);
  EXPECT_TRUE(calendar.isSameDay(midnight, moment));
  EXPECT_FALSE(calendar.isSameDay(midnight - 1, moment));
  // Parts out of range roll over, as month and day arithmetic of the widgets expects.
  EXPECT_EQ(calendar.date({.year = 2016, .month = 2, .day = 30}), calendar.date({.year = 2016, .month = 3, .day = 1}));
}

}  // namespace
}  // namespace kit
