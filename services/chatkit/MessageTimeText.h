#pragma once

#include <cstdint>
#include <string>

#include "kit/foundation/Date.h"

namespace services {

// The chat kit's short time of a message, relative to now: "HH:mm" today, "昨天 HH:mm" yesterday,
// "MM-dd" earlier this year, "yyyy-MM-dd" before that. Times after now count as today's.
class MessageTimeText {
 public:
  // `timestamp` in milliseconds since 1970; now is the main run loop's clock.
  static std::string text(std::int64_t timestamp);
  // Against a given now, in a time zone (empty: the device's).
  static std::string text(std::int64_t timestamp, kit::Date now, const std::string& timeZoneId = {});

 private:
  MessageTimeText() = delete;
};

}  // namespace services
