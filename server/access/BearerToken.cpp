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

std::string bearerToken(const httplib::Request& request) {
  const auto [first, last] = request.headers.equal_range("Authorization");
  if (first == last || std::next(first) != last) return {};
  return tokenOf(first->second);
}

std::string bearerToken(const HttpRequest& request) {
  if (request.headerCount("Authorization") != 1) return {};
  return tokenOf(request.header("Authorization"));
}

}  // namespace school
