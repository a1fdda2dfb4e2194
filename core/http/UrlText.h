#pragma once

#include <string_view>

#include "kit/foundation/Value.h"

// What the application needs to know about URL texts.
class UrlText {
 public:
  // A whole address ("http:" or "https:") rather than a path on one of the service's hosts.
  static bool isFullUrl(std::string_view text);
  // Made only of characters a URL may hold as they stand, with well-formed "%" escapes: a text
  // with spaces or other unescaped characters is not a URL.
  static bool isValid(std::string_view text);
  // The decoded name-value pairs of a URL's query ("+" is a blank), as texts of an object; a
  // later pair replaces an earlier one of the same name. Empty without a query.
  static kit::Value queryFields(std::string_view url);

 private:
  UrlText() = delete;
};
