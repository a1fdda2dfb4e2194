/*
 * Each helper builds a fresh kit::Calendar and delegates to it. Only numberOfWeeksInCurrentMonth
 * combines results, counting the grid rows from the first day's weekday and the month's length.
 */
#include "schoolday/calendar/NimCalendarDate.h"

namespace {

constexpr int kDaysInWeek = 7;

}  // namespace

int NimCalendarDate::numberOfDaysInCurrentMonth(kit::Date date) { return kit::Calendar().daysInMonth(date); }

int NimCalendarDate::weeklyOrdinality(kit::Date date) { return kit::Calendar().weekday(date); }

kit::Date NimCalendarDate::firstDayOfCurrentMonth(kit::Date date) {
  const kit::Calendar calendar;
  const auto parts = calendar.components(date);
  // The date is rebuilt from its year and month with day 1, which drops the time of day.
  return calendar.date({.year = parts.year, .month = parts.month, .day = 1});
}

kit::Date NimCalendarDate::lastDayOfCurrentMonth(kit::Date date) {
  const kit::Calendar calendar;
  const auto parts = calendar.components(date);
  return calendar.date({.year = parts.year, .month = parts.month, .day = calendar.daysInMonth(date)});
}

kit::Date NimCalendarDate::dayInThePreviousMonth(kit::Date date) { return kit::Calendar().addingMonths(date, -1); }

kit::Date NimCalendarDate::dayInTheFollowingMonth(kit::Date date) { return kit::Calendar().addingMonths(date, 1); }

kit::DateComponents NimCalendarDate::YMDComponents(kit::Date date) {
  const auto parts = kit::Calendar().components(date);
  return {.year = parts.year, .month = parts.month, .day = parts.day};
}

int NimCalendarDate::numberOfWeeksInCurrentMonth(kit::Date date) {
  const int leading = weeklyOrdinality(firstDayOfCurrentMonth(date)) - 1;
  // This is ceiling division by 7. A 31-day month starting on Wednesday (weekday 4) has 3 leading
  // days: (3 + 31 + 6) / 7 = 5 rows. A 28-day month starting on Sunday gives (0 + 28 + 6) / 7 = 4
  // rows.
  return (leading + numberOfDaysInCurrentMonth(date) + kDaysInWeek - 1) / kDaysInWeek;
}
