#include "server/routing/RequestNumber.h"

#include <charconv>

namespace school {

std::optional<long long> requestNumber(std::string_view text, NumberRange range) {
  // from_chars takes a "-" but no "+" nor blanks; digits must follow the sign.
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  long long number = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;  // out of range of long long, or trailing text
  if (number < range.least || number > range.most) return std::nullopt;
  return number;
}

}  // namespace school
