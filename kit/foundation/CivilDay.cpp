#include "kit/foundation/CivilDay.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "kit/foundation/TimeZone.h"

namespace kit {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads a number of exactly `digits` digits at the front of `text` and drops it.
std::optional<int> takeNumber(std::string_view& text, std::size_t digits) {
  if (text.size() < digits) return std::nullopt;
  for (std::size_t i = 0; i < digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  int number = 0;
  std::from_chars(text.data(), text.data() + digits, number);
  text.remove_prefix(digits);
  return number;
}

bool takeDash(std::string_view& text) {
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<DateComponents> dayFromText(std::string_view text) {
  const auto year = takeNumber(text, 4);
  if (!year || !takeDash(text)) return std::nullopt;
  const auto month = takeNumber(text, 2);
  if (!month || !takeDash(text)) return std::nullopt;
  const auto day = takeNumber(text, 2);
  if (!day || !text.empty()) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
  return DateComponents{.year = *year, .month = *month, .day = *day};
}

DateComponents deviceDayOf(Date date) {
  if (TimeZone::hasChosenId()) {
    const DateComponents parts = Calendar().components(date);
    return DateComponents{.year = parts.year, .month = parts.month, .day = parts.day};
  }
  tzset();  // localtime_r reads $TZ only once otherwise
  const auto seconds = static_cast<std::time_t>(std::floor(date));
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateComponents{.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}

}  // namespace kit
