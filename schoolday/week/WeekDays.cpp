#include "schoolday/week/WeekDays.h"

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"

namespace {

constexpr int kSunday = 1;

// The week's day `fromMonday` days after its Monday (6: its Sunday); a Sunday closes the week
// that began six days earlier.
std::string weekDay(kit::Date today, long offset, int fromMonday) {
  const kit::Calendar calendar;
  const kit::Date day = WeekDays::dayByPage(today, offset);
  const int weekday = calendar.weekday(day);
  const int toMonday = weekday == kSunday ? -6 : 2 - weekday;
  return kit::DateFormatter("yyyy-MM-dd").stringFromDate(calendar.addingDays(day, toMonday + fromMonday));
}

}  // namespace

kit::Date WeekDays::dayByPage(kit::Date today, long offset) {
  const kit::Calendar calendar;
  kit::DateComponents parts = calendar.components(today);
  parts.day += static_cast<int>(7 * offset);
  parts.hour = parts.minute = parts.second = 0;
  return calendar.date(parts);
}

std::string WeekDays::weekMonDay(kit::Date today, long offset) { return weekDay(today, offset, 0); }

std::string WeekDays::weekSunDay(kit::Date today, long offset) { return weekDay(today, offset, 6); }
