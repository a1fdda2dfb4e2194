/*
 * Formats now minus whole days as a date, appends the time of day, and parses the pair back.
 */
#include "server/seed/SeedDates.h"

#include "kit/foundation/DateFormatter.h"

namespace school {

std::optional<double> seedDate(double now, int daysAgo, const std::string& timeOfDay) {
  constexpr double kDay = 24 * 3600;
  const kit::DateFormatter day("yyyy-MM-dd");
  const kit::DateFormatter dayAndTime("yyyy-MM-dd HH:mm");
  return dayAndTime.dateFromString(day.stringFromDate(now - daysAgo * kDay) + " " + timeOfDay);
}

}  // namespace school
