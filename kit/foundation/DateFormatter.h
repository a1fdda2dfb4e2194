#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Date.h"

namespace kit {

// Formats and parses dates with ICU patterns ("yyyy-MM-dd HH:mm:ss", "MM月 HH:mm") in a time zone
// (the device's by default) and the zh_CN locale. Not for sharing between threads.
class DateFormatter {
 public:
  explicit DateFormatter(std::string pattern = "yyyy-MM-dd HH:mm:ss", std::string timeZoneId = {});
  ~DateFormatter();
  DateFormatter(DateFormatter&&) noexcept;
  DateFormatter& operator=(DateFormatter&&) noexcept;

  std::string stringFromDate(Date date) const;
  // Nothing when the whole text does not match the pattern.
  std::optional<Date> dateFromString(std::string_view text) const;

  const std::string& dateFormat() const { return pattern_; }
  void setDateFormat(std::string pattern);
  const std::string& timeZoneId() const { return timeZoneId_; }
  void setTimeZone(std::string timeZoneId);  // empty: the device's

 private:
  struct Impl;
  void rebuild();

  std::string pattern_;
  std::string timeZoneId_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
