#pragma once

#include <string>

#include "kit/net/UrlRequest.h"

namespace services {

// Where the networked camera cloud lives and the access token it is asked with: shared by the
// client and its players, so a token set on the client reaches players made before. Main thread only.
struct CloudEndpoint {
  std::string baseUrl;  // without a trailing "/"
  std::string accessToken;

  // A GET of `path` with one query parameter, carrying the token as a bearer credential (never in
  // the address, which logs keep). timeoutSeconds 0: no limit, for streams.
  kit::UrlRequest request(const std::string& path, const std::string& name, const std::string& value,
                          double timeoutSeconds) const;
};

}  // namespace services
