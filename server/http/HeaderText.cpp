#include "server/http/HeaderText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace school {
namespace {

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

std::optional<std::pair<std::string_view, std::string_view>> splitHeaderLine(std::string_view line) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  return std::pair{line.substr(0, colon), trimmedHeaderText(line.substr(colon + 1))};
}

std::optional<std::vector<HeaderField>> headerFieldsOf(std::string_view head) {
  std::vector<HeaderField> fields;
  const auto lineEnd = head.find("\r\n");
  std::size_t start = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (start < head.size()) {
    const auto end = std::min(head.find("\r\n", start), head.size());
    const std::string_view line = head.substr(start, end - start);
    start = end + 2;
    const auto field = splitHeaderLine(line);
    if (!field) return std::nullopt;
    fields.push_back({line, field->first, field->second});
  }
  return fields;
}

std::optional<std::uint64_t> headerNumber(std::string_view value) {
  std::uint64_t number = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
  if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return std::nullopt;
  return number;
}

bool hasToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const auto comma = value.find(',');
    if (equalsIgnoringCase(trimmedHeaderText(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace school
