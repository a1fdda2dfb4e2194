/*
 * Reads the relay's settings out of the whole settings document. The path of "relay_url" becomes
 * the route prefix, the app key must be non-empty, and the poll time is read from "server" only
 * when that section is an object; otherwise the default stays.
 */
#include "server/relay/RelaySettings.h"

#include "server/PositiveSetting.h"
#include "server/SchoolError.h"

namespace school {
namespace {

// "http://host[:port]/path" → "/path", without a trailing "/"; empty when there is no path.
std::string pathOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const auto slash = url.find('/', scheme + 3);
  if (slash == std::string::npos) return {};
  std::string path = url.substr(slash);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

kit::Result<RelaySettings> RelaySettings::fromValue(const kit::Value& config) {
  const auto messaging = config.find("messaging");
  if (messaging == config.end() || !messaging->is_object()) {
    return kit::failure(schoolError("\"messaging\" must be an object"));
  }
  RelaySettings settings;
  const std::string url = messaging->value("relay_url", std::string());
  settings.prefix = pathOf(url);
  // The path is used as the prefix as it stands, so a query or fragment in it is refused.
  if (settings.prefix.empty() || settings.prefix.find_first_of("?#") != std::string::npos) {
    return kit::failure(schoolError("\"messaging\".\"relay_url\" must be an http URL with a path"));
  }
  settings.appKey = messaging->value("app_key", std::string());
  if (settings.appKey.empty()) {
    return kit::failure(schoolError("the settings lack the text \"messaging\".\"app_key\""));
  }
  if (const auto server = config.find("server"); server != config.end() && server->is_object()) {
    // A malformed poll time fails the whole read, passing on readPositiveSetting's error
    // unchanged.
    if (auto read = readPositiveSetting(*server, "relay_poll_seconds", settings.pollSeconds); !read) {
      return kit::failure(std::move(read).error());
    }
  }
  return settings;
}

}  // namespace school
