/*
 * Formats a millisecond timestamp as a short time relative to a day boundary in the chosen time
 * zone, picking the coarser pattern the further back the date lies.
 */
#include "services/chatkit/MessageTimeText.h"

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/RunLoop.h"

namespace services {

std::string MessageTimeText::text(std::int64_t timestamp) { return text(timestamp, kit::RunLoop::main().now()); }

std::string MessageTimeText::text(std::int64_t timestamp, kit::Date now, const std::string& timeZoneId) {
  // Milliseconds become seconds: 1500 gives 1.5.
  const kit::Date date = static_cast<kit::Date>(timestamp) / 1000.0;
  const kit::Calendar calendar(timeZoneId);
  const kit::Date today = calendar.startOfDay(now);
  const auto format = [&](const char* pattern) { return kit::DateFormatter(pattern, timeZoneId).stringFromDate(date); };
  if (date >= today) return format("HH:mm");
  // Covers everything from the start of yesterday up to the start of today.
  if (date >= calendar.addingDays(today, -1)) return format("昨天 HH:mm");
  // Years are compared in the same calendar, so a date just before midnight on the year's last day
  // counts as the previous year.
  if (calendar.components(date).year == calendar.components(now).year) return format("MM-dd");
  return format("yyyy-MM-dd");
}

}  // namespace services
