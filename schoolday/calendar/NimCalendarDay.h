#pragma once

#include "kit/foundation/Date.h"

// One calendar day. A filler day of a neighbouring month keeps that month's year and month.
struct NimCalendarDay {
  unsigned year = 0;
  unsigned month = 0;
  unsigned day = 0;

  static NimCalendarDay calendarDayWithYear(unsigned year, unsigned month, unsigned day);

  bool isEqualTo(const NimCalendarDay& other) const { return *this == other; }
  friend bool operator==(const NimCalendarDay&, const NimCalendarDay&) = default;
  // Midnight at the start of the day, in the device's time zone.
  kit::Date date() const;
  // Whether the day is still to come: tomorrow and later, never today.
  bool isToMaxToday() const;
};
