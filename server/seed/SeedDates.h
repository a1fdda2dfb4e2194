#pragma once

#include <optional>
#include <string>

namespace school {

// A demo record's time: today less some days, at a time of day ("HH:mm"), in the service's time
// zone; nothing for a malformed time.
std::optional<double> seedDate(double now, int daysAgo, const std::string& timeOfDay);

}  // namespace school
