/*
 * Compares, parses and splits header text in place on string views, with no allocation.
 */
#include "server/http/HeaderText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace school {
namespace {

// Only spaces and tabs are trimmed, from both ends.
std::string_view trimmedHeaderText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::uint64_t> headerNumber(std::string_view value) {
  std::uint64_t number = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars takes no sign or blanks, and the whole value must be used, so "+5", "12 " and ""
  // give nothing. A number past the uint64 range fails with result_out_of_range.
  if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return std::nullopt;
  return number;
}

bool hasToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const auto comma = value.find(',');
    // Each comma-separated piece is trimmed before the comparison, so "keep-alive, Close" holds
    // "close".
    if (equalsIgnoringCase(trimmedHeaderText(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace school
