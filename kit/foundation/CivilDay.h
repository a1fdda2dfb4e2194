#pragma once

#include <optional>
#include <string_view>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/Date.h"

namespace kit {

// Days as a calendar on the wall shows them (year, month and day; the other parts stay 0), for
// screens that only need the day: reading them makes no Calendar or DateFormatter, whose zone and
// locale data would stay in memory.

// The day written "yyyy-MM-dd" (a birthday); nothing when the text is no day of the Gregorian
// calendar.
std::optional<DateComponents> dayFromText(std::string_view text);

// The day on which `date` falls in the device's zone. The C library finds that zone as TimeZone
// does ($TZ, then the system's); a zone chosen with TimeZone::setDefaultId goes through a Calendar.
DateComponents deviceDayOf(Date date);

}  // namespace kit
