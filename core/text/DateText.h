#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The date texts screens show, from server dates "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" in the
// device's time zone. "Now" is the main run loop's clock.
class DateText {
 public:
  // The date written with `format` ("yyyy-MM-dd" when empty); empty when it cannot be read.
  static std::string strToDate(const kit::Value& date, const std::string& format);
  // "刚刚", "5分钟前", "2小时前", "昨天 08:09", "03-05 08:09" or "2015-03-05".
  static std::string prettyDate(const kit::Value& date);
  // "周日" to "周六".
  static std::string week(const kit::Value& date);
  static std::string today();
  // Seconds since 1970, rounded to a whole number.
  static std::string timestamp();

 private:
  DateText() = delete;
};
