/*
 * Reads integers and decimal numbers out of texts by hand. Each reader trims white space, walks
 * past an optional sign and runs of ASCII digits with the two skip helpers, and judges the text by
 * where the walk stops.
 */
#include "core/text/NumberText.h"

#include <climits>

#include "core/text/Utf8Text.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

std::size_t skipSign(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

}  // namespace

int NumberText::integerValue(std::string_view text) {
  text = Utf8Text::trimmed(text);
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t digits = skipSign(text, 0);
  const std::size_t end = skipDigits(text, digits);
  long long value = 0;
  for (std::size_t at = digits; at < end; ++at) {
    value = value * 10 + (text[at] - '0');
    // Stopping once past INT_MAX + 1 keeps the long long from overflowing, yet lets "-2147483648"
    // reach INT_MIN exactly; "99999999999" clamps to INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool NumberText::isWholeInteger(std::string_view text) {
  text = Utf8Text::trimmed(text);
  const std::size_t digits = skipSign(text, 0);
  const std::size_t end = skipDigits(text, digits);
  // At least one digit is needed, so "-" and "" are not integers.
  return end > digits && end == text.size();
}

bool NumberText::isWholeFloat(std::string_view text) {
  text = Utf8Text::trimmed(text);
  const std::size_t mantissa = skipSign(text, 0);
  std::size_t at = skipDigits(text, mantissa);
  std::size_t digitCount = at - mantissa;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = at + 1;
    at = skipDigits(text, fraction);
    digitCount += at - fraction;
  }
  // Digits may stand on either side of the point alone: ".5" and "5." pass, but "." does not.
  if (digitCount == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    const std::size_t exponent = skipSign(text, at + 1);
    const std::size_t end = skipDigits(text, exponent);
    if (end > exponent) at = end;  // a bare "e" is not part of the number
  }
  return at == text.size();
}
