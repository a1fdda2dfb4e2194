/*
 * Extracts the token from a request's single Authorization header in the Bearer scheme, refusing
 * tokens with a space or a control character.
 */
#include "server/access/BearerToken.h"

#include <algorithm>
#include <string_view>

namespace school {

std::string bearerToken(const HttpRequest& request) {
  constexpr std::string_view kScheme = "Bearer ";
  if (request.headerCount("Authorization") != 1) return {};
  const std::string value = request.header("Authorization");
  if (!std::string_view(value).starts_with(kScheme)) return {};
  const std::string token = value.substr(kScheme.size());
  // The cast to unsigned char keeps bytes of 0x80 and above (UTF-8) counting as printable.
  const bool printable = std::ranges::all_of(token, [](unsigned char c) { return c > 0x20 && c != 0x7f; });
  return printable ? token : std::string();
}

}  // namespace school
