#pragma once

#include "kit/foundation/Calendar.h"
#include "kit/foundation/Date.h"

// Month arithmetic on dates in the device's time zone. Weeks always start on Sunday, as the
// calendar's header does, whatever the locale's first weekday.
class NimCalendarDate {
 public:
  static int numberOfDaysInCurrentMonth(kit::Date date);
  // 1 for Sunday to 7 for Saturday.
  static int weeklyOrdinality(kit::Date date);
  // Midnight at the start of the month's first and last days.
  static kit::Date firstDayOfCurrentMonth(kit::Date date);
  static kit::Date lastDayOfCurrentMonth(kit::Date date);
  // One month back or on; a day the target month lacks becomes its last day.
  static kit::Date dayInThePreviousMonth(kit::Date date);
  static kit::Date dayInTheFollowingMonth(kit::Date date);
  static kit::DateComponents YMDComponents(kit::Date date);
  // The rows of a month's grid: its days plus the leading days of the week it starts in.
  static int numberOfWeeksInCurrentMonth(kit::Date date);

 private:
  NimCalendarDate() = delete;
};
