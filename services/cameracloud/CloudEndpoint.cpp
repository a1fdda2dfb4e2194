/*
 * Builds GET requests to the cloud from the base URL, the path and one percent-encoded query
 * parameter, adding the token as a bearer header when one is set.
 */
#include "services/cameracloud/CloudEndpoint.h"

#include <cctype>
#include <cstdio>

namespace services {
namespace {

std::string queryEscaped(const std::string& text) {
  std::string escaped;
  for (const unsigned char c : text) {
    // Only unreserved characters pass through; every other byte, including each byte of a
    // multi-byte character, becomes %XX. For example, "a b" gives "a%20b".
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      // Holds '%', two hex digits and the terminator.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      escaped += hex;
    }
  }
  return escaped;
}

}  // namespace

kit::UrlRequest CloudEndpoint::request(const std::string& path, const std::string& name, const std::string& value,
                                       double timeoutSeconds) const {
  kit::UrlRequest request;
  // Only the value is escaped; the path and the parameter name go in as given.
  request.url = baseUrl + path + "?" + name + "=" + queryEscaped(value);
  if (!accessToken.empty()) request.headers.set("Authorization", "Bearer " + accessToken);
  request.timeoutInterval = timeoutSeconds;
  return request;
}

}  // namespace services
