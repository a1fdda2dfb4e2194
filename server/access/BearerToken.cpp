#include "server/access/BearerToken.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace school {

std::string bearerToken(const httplib::Request& request) {
  constexpr std::string_view kScheme = "Bearer ";
  const auto [first, last] = request.headers.equal_range("Authorization");
  if (first == last || std::next(first) != last) return {};
  const std::string_view value = first->second;
  if (!value.starts_with(kScheme)) return {};
  const std::string_view token = value.substr(kScheme.size());
  const bool printable = std::ranges::all_of(token, [](unsigned char c) { return c > 0x20 && c != 0x7f; });
  return printable ? std::string(token) : std::string();
}

}  // namespace school
