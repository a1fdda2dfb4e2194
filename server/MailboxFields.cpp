/*
 * Parses and tidies mailbox form text: a strict positive number, a UTF-8 character count and a
 * trimmed copy.
 */
#include "server/MailboxFields.h"

#include <charconv>

namespace school {

std::optional<long long> positiveNumber(const std::string& text) {
  long long number = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // "12a", "0", "-3" and "" all give nothing.
  if (error != std::errc() || stop != end || number < 1) return std::nullopt;
  return number;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    // "é" is the two bytes C3 A9; only C3 is counted, giving 1.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;  // not a continuation byte
  }
  return count;
}

std::string trimmedText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // find_last_not_of always finds a position here, since first did.
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace school
