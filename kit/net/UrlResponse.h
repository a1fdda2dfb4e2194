#pragma once

#include <cstdint>
#include <string>

#include "kit/net/HttpHeaders.h"

namespace kit {

// The final HTTP response of an exchange (after redirects), before its body.
struct UrlResponse {
  std::string url;  // where the response came from
  int statusCode = 0;
  HttpHeaders headers;
  std::int64_t expectedContentLength = -1;  // -1 when the server does not say

  friend bool operator==(const UrlResponse&, const UrlResponse&) = default;
};

}  // namespace kit
