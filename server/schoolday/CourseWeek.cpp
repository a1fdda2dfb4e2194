/*
 * Works out, in the calendar's time zone, the Monday of a week a given number of weeks from `now`,
 * and the yyyy-MM-dd text of a day a given count after such a Monday.
 */
#include "server/schoolday/CourseWeek.h"

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"

namespace school {
namespace {

// The calendar counts weekdays from Sunday as 1, so Monday is 2 and Saturday is 7.
constexpr int kSunday = 1;

}  // namespace

std::optional<std::string> CourseWeek::monday(double now, long long offset) {
  if (offset < -kFarthestOffset || offset > kFarthestOffset) return std::nullopt;
  const kit::Calendar calendar;
  const double today = calendar.startOfDay(now);
  const int weekday = calendar.weekday(today);
  // A Wednesday (4) moves back 2 days. A Sunday moves back 6 days, so it belongs to the week that
  // ends on it.
  const int toMonday = weekday == kSunday ? -6 : 2 - weekday;
  return kit::DateFormatter("yyyy-MM-dd")
      .stringFromDate(calendar.addingDays(today, toMonday + static_cast<int>(offset) * 7));
}

std::string CourseWeek::dayAfter(const std::string& monday, int days) {
  const kit::DateFormatter format("yyyy-MM-dd");
  const auto date = format.dateFromString(monday);
  // Text that does not parse as a date is returned unchanged.
  if (!date) return monday;
  return format.stringFromDate(kit::Calendar().addingDays(*date, days));
}

}  // namespace school
