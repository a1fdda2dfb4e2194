/*
 * Reads a day from text, or from a moment, without setting up ICU unless a zone was chosen. Text
 * is checked character by character against a fixed shape, then by std::chrono for calendar
 * validity. Moments go through the C library's local time.
 */
#include "kit/foundation/CivilDay.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "kit/foundation/TimeZone.h"

namespace kit {

namespace {

constexpr std::string_view kDayShape = "dddd-dd-dd";

bool hasDayShape(std::string_view text) {
  if (text.size() != kDayShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool fits = kDayShape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == kDayShape[i];
    if (!fits) return false;
  }
  return true;
}

int numberAt(std::string_view text, std::size_t at, std::size_t digits) {
  int number = 0;
  // The shape check lets only digits through to here, so the parse cannot stop early.
  std::from_chars(text.data() + at, text.data() + at + digits, number);
  return number;
}

}  // namespace

std::optional<DateComponents> dayFromText(std::string_view text) {
  if (!hasDayShape(text)) return std::nullopt;
  const DateComponents day{.year = numberAt(text, 0, 4), .month = numberAt(text, 5, 2), .day = numberAt(text, 8, 2)};
  const std::chrono::year_month_day checked{std::chrono::year(day.year),
                                            std::chrono::month(static_cast<unsigned>(day.month)),
                                            std::chrono::day(static_cast<unsigned>(day.day))};
  // Rejects text that has the right shape but an impossible day: "2023-02-29" and "2024-13-01"
  // give nothing, while "2024-02-29" passes.
  if (!checked.ok()) return std::nullopt;
  return day;
}

DateComponents deviceDayOf(Date date) {
  if (TimeZone::hasChosenId()) {
    const DateComponents parts = Calendar().components(date);
    return DateComponents{.year = parts.year, .month = parts.month, .day = parts.day};
  }
  tzset();  // localtime_r reads $TZ only once otherwise
  // floor rather than truncation puts a fraction before 1970 in the earlier second: -0.5 becomes
  // -1.
  const auto seconds = static_cast<std::time_t>(std::floor(date));
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateComponents{.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}

}  // namespace kit
