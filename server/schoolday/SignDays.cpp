/*
 * Parses and writes the attendance routes' day texts. parseDay accepts only a real calendar day in
 * exact "yyyy-MM-dd" form with a year from 1970 to 2200, checking the day against the month's
 * length from kit::Calendar. parseMonth accepts either such a day or a "yyyy-M" text. SignMonth
 * turns a month back into the texts of its first, last or any numbered day.
 */
#include "server/schoolday/SignDays.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"

namespace school {
namespace {

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;

std::optional<int> number(std::string_view text) {
  int value = 0;
  // from_chars stops at the first non-digit, so "1a" leaves stop short of the end and is refused.
  // A leading minus sign parses, but the callers' range checks then reject the negative value.
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string dayText(int year, int month, int day) {
  std::array<char, 16> text{};
  // Zero padding keeps every day text the same width, so comparing the texts orders them as the
  // days are ordered.
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", year, month, day);
  return text.data();
}

}  // namespace

std::string SignMonth::firstDay() const { return day(1); }

std::string SignMonth::lastDay() const { return day(dayCount()); }

int SignMonth::dayCount() const { return kit::Calendar().daysInMonth(year, month); }

std::string SignMonth::day(int number) const { return dayText(year, month, number); }

namespace sign_days {

std::optional<std::string> parseDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = number(text.substr(0, 4));
  const auto month = number(text.substr(5, 2));
  const auto day = number(text.substr(8, 2));
  if (!year || !month || !day || *year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12) {
    return std::nullopt;
  }
  // dayCount comes from the calendar, so day 29 of February in a non-leap year is refused because
  // that month has 28 days.
  if (*day < 1 || *day > SignMonth{*year, *month}.dayCount()) return std::nullopt;
  return std::string(text);
}

std::optional<SignMonth> parseMonth(std::string_view text) {
  // A full day text yields the month it falls in.
  if (parseDay(text)) return SignMonth{*number(text.substr(0, 4)), *number(text.substr(5, 2))};
  const auto dash = text.find('-');
  // More than two characters after the dash are refused. An empty month part fails in number, so
  // "2030-" is refused.
  if (dash == std::string_view::npos || text.size() - dash - 1 > 2) return std::nullopt;
  const auto year = number(text.substr(0, dash));
  const auto month = number(text.substr(dash + 1));
  if (!year || !month || *year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12) return std::nullopt;
  return SignMonth{*year, *month};
}

std::string dayOf(kit::Date date) { return kit::DateFormatter("yyyy-MM-dd").stringFromDate(date); }

}  // namespace sign_days
}  // namespace school
