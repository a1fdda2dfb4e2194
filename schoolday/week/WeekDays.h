#pragma once

#include <string>

#include "kit/foundation/Date.h"

// Week arithmetic of the course and menu weeks, in the device's calendar and time zone: weeks run
// Monday to Sunday, offset 0 is the week holding the given day, -1 the week before.
class WeekDays {
 public:
  // The day moved by 7 x offset days, at midnight.
  static kit::Date dayByPage(kit::Date today, long offset);
  // "yyyy-MM-dd" of that week's Monday and Sunday.
  static std::string weekMonDay(kit::Date today, long offset);
  static std::string weekSunDay(kit::Date today, long offset);

 private:
  WeekDays() = delete;
};
