#pragma once

#include <cstdint>
#include <string_view>

#include "kit/net/HttpHeaders.h"

namespace kit {

// Gathers the header lines of HTTP responses as libcurl hands them over, one block per response
// (interim 1xx responses and followed redirects each bring their own block). Lines outside a
// block, such as chunked trailers, are ignored.
class ResponseHeaderParser {
 public:
  // Takes one line, line end included; answers true when it closed a block.
  bool feed(std::string_view line);

  // Of the latest block.
  int statusCode() const { return statusCode_; }
  const HttpHeaders& headers() const { return headers_; }
  std::int64_t expectedContentLength() const;  // -1 when chunked or not given
  bool isRedirect() const;                     // a 3xx that names where to go

 private:
  bool inBlock_ = false;
  int statusCode_ = 0;
  HttpHeaders headers_;
};

}  // namespace kit
