#pragma once

#include <string_view>

// What the application needs to know about URL texts.
class UrlText {
 public:
  // A whole address ("http:" or "https:") rather than a path on one of the service's hosts.
  static bool isFullUrl(std::string_view text);
  // Made only of characters a URL may hold as they stand, with well-formed "%" escapes: a text
  // with spaces or other unescaped characters is not a URL.
  static bool isValid(std::string_view text);

 private:
  UrlText() = delete;
};
