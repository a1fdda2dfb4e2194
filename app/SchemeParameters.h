#pragma once

#include <optional>
#include <string_view>

#include "kit/foundation/Value.h"

// The application's URL scheme "pomaru://": the rest of the URL is "name=value" pairs joined by
// "&". A pair's value ends at a second "=", a later pair replaces an earlier one of the same name,
// and a part without "=" is skipped.
class SchemeParameters {
 public:
  static constexpr std::string_view scheme = "pomaru://";

  // The pairs as a dictionary of texts; nothing for a URL of another scheme.
  static std::optional<kit::Value> parse(std::string_view url);

 private:
  SchemeParameters() = delete;
};
