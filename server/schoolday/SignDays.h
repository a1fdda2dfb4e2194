#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Date.h"

namespace school {

// A calendar month as the attendance screens name it.
struct SignMonth {
  int year = 0;
  int month = 0;  // 1-12

  std::string firstDay() const;
  std::string lastDay() const;
  int dayCount() const;
  std::string day(int number) const;  // "yyyy-MM-dd" of the month's day `number`
};

// Day texts of the attendance routes, all "yyyy-MM-dd" in the service's time zone.
namespace sign_days {

// A real day written exactly as "yyyy-MM-dd" (no 30 February, no missing zero).
std::optional<std::string> parseDay(std::string_view text);
// The month of "yyyy-MM-dd" or of "yyyy-M" (the month screen's text after a month move).
std::optional<SignMonth> parseMonth(std::string_view text);
std::string dayOf(kit::Date date);

}  // namespace sign_days
}  // namespace school
