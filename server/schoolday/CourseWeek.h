#pragma once

#include <optional>
#include <string>

namespace school {

// Weeks run Monday to Sunday in the service's time zone; offset 0 is the week holding `now`.
struct CourseWeek {
  // Offsets further than this many weeks either way name no week anyone publishes.
  static constexpr long long kFarthestOffset = 5200;

  // The week's Monday as "yyyy-MM-dd"; nothing beyond the farthest offset.
  static std::optional<std::string> monday(double now, long long offset);
  // "yyyy-MM-dd" of the day `days` after the Monday text.
  static std::string dayAfter(const std::string& monday, int days);
};

}  // namespace school
