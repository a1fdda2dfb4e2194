#include "server/access/BearerToken.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace school {
namespace {

std::string tokenOf(std::string_view authorization) {
  constexpr std::string_view kScheme = "Bearer ";
  if (!authorization.starts_with(kScheme)) return {};
  const std::string_view token = authorization.substr(kScheme.size());
  const bool printable = std::ranges::all_of(token, [](unsigned char c) { return c > 0x20 && c != 0x7f; });
  return printable ? std::string(token) : std::string();
}

}  // namespace

std::string bearerToken(const HttpRequest& request) {
  return request.headerCount("Authorization") == 1 ? tokenOf(request.header("Authorization")) : std::string();
}

std::string bearerToken(const httplib::Request& request) {
  // cpp-httplib's accessor stops at a NUL: the header is taken from the map whole.
  const auto [first, last] = request.headers.equal_range("Authorization");
  return first != last && std::next(first) == last ? tokenOf(first->second) : std::string();
}

}  // namespace school
