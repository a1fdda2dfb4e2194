/*
 * Percent-escapes text byte by byte for a form value or a query.
 */
#include "core/http/UrlParameterEncoding.h"

namespace {

bool isUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

std::string encodedURLParameterString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // "~" is not in the kept set and is escaped as well; for example "a b~" becomes "a%20b%7E",
    // and "é", two UTF-8 bytes, becomes "%C3%A9".
    if (isUnreserved(c)) {
      escaped += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}
