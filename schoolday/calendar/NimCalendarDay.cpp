/*
 * Converts a stored year, month and day to a kit::Date, and compares that midnight with the main
 * run loop's current time.
 */
#include "schoolday/calendar/NimCalendarDay.h"

#include "kit/foundation/Calendar.h"
#include "kit/foundation/RunLoop.h"

NimCalendarDay NimCalendarDay::calendarDayWithYear(unsigned year, unsigned month, unsigned day) {
  return {year, month, day};
}

kit::Date NimCalendarDay::date() const {
  return kit::Calendar().date(
      {.year = static_cast<int>(year), .month = static_cast<int>(month), .day = static_cast<int>(day)});
}

bool NimCalendarDay::isToMaxToday() const { return date() > kit::RunLoop::main().now(); }
