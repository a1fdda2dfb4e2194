/*
 * Checks URL texts by character class without parsing them.
 */
#include "core/http/UrlText.h"

namespace {

bool isUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

// The prefix test is case-sensitive: "HTTP:x" does not count as a full address.
bool UrlText::isFullUrl(std::string_view text) { return text.starts_with("http:") || text.starts_with("https:"); }

bool UrlText::isValid(std::string_view text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // A "%" must be followed by two hexadecimal digits: "a%20" passes, while "a%2" and a "%" at
      // the end fail.
      if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
      i += 2;
    } else if (!isUrlCharacter(text[i])) {
      return false;
    }
  }
  return true;
}
