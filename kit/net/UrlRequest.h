#pragma once

#include <string>

#include "kit/foundation/Data.h"
#include "kit/net/HttpHeaders.h"

namespace kit {

// One HTTP exchange to make: only "http" and "https" addresses are loaded.
struct UrlRequest {
  std::string url;
  std::string method = "GET";  // "GET", "POST", "PUT", "DELETE", "HEAD" or any other token
  HttpHeaders headers;
  Data body;  // sent for every method but GET and HEAD
  // The whole exchange, from start to the last byte, must end within this many seconds, else it
  // fails with UrlErrorTimedOut. Zero or less: no limit.
  double timeoutInterval = 60.0;
  int cachePolicy = 0;  // kept for callers; nothing is cached
};

}  // namespace kit
