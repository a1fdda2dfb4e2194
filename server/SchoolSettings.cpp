/*
 * Turns the service's JSON settings into a SchoolSettings. fromFile reads and parses the file and
 * hands the object to fromValue. fromValue reads the required salts and URLs, then the optional
 * "server", "camera_cloud" and "messaging" sections, and stops at the first problem with a message
 * that names it. splitHttpUrl cuts each URL text into a port and a path. fromValue then evens out
 * the trailing "/": the API base, the store path and the cloud path lose it, and the image path
 * gains one.
 */
#include "server/SchoolSettings.h"

#include <fstream>
#include <initializer_list>
#include <utility>

#include "server/PositiveSetting.h"
#include "server/SchoolError.h"

namespace school {
namespace {

// The two parts fromValue keeps of a URL; the host name itself is dropped.
struct UrlParts {
  int port = 0;
  std::string path;
};

// Only what the service needs of its own URLs: "http://host[:port][/path]".
std::optional<UrlParts> splitHttpUrl(const std::string& url) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  const auto hostEnd = url.find('/', scheme.size());
  const std::string authority = url.substr(scheme.size(), hostEnd - scheme.size());
  UrlParts parts;
  parts.path = hostEnd == std::string::npos ? "" : url.substr(hostEnd);
  const auto colon = authority.rfind(':');
  if (colon == std::string::npos) {
    parts.port = 80;
    return parts;
  }
  try {
    std::size_t used = 0;
    parts.port = std::stoi(authority.substr(colon + 1), &used);
    if (used != authority.size() - colon - 1 || parts.port < 0 || parts.port > 65535) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return parts;
}

// Reads each text in order into its field; the first one missing or empty is the failure.
kit::Result<void> readTexts(const kit::Value& object,
                            std::initializer_list<std::pair<const char*, std::string*>> textsByKey) {
  // Keys are checked in the list's order, so the message names the first missing or empty one even
  // when several are.
  for (const auto& [key, text] : textsByKey) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) {
      return kit::failure(schoolError(std::string("the settings lack the text \"") + key + "\""));
    }
    *text = found->get<std::string>();
  }
  return {};
}

}  // namespace

kit::Result<SchoolSettings> SchoolSettings::fromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return kit::failure(schoolError("cannot read the settings file " + path));
  // With no callback and exceptions off, malformed JSON yields a discarded value instead of
  // throwing.
  const kit::Value config = kit::Value::parse(in, nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    return kit::failure(schoolError("the settings file " + path + " is not a JSON object"));
  }
  return fromValue(config);
}

kit::Result<SchoolSettings> SchoolSettings::fromValue(const kit::Value& config) {
  SchoolSettings settings;
  std::string apiBase;
  std::string imageBase;
  if (auto read = readTexts(config, {{"request_salt", &settings.requestSalt},
                                     {"account_salt", &settings.accountSalt},
                                     {"password_salt", &settings.passwordSalt},
                                     {"api_base_url", &apiBase},
                                     {"image_base_url", &imageBase}});
      !read) {
    return kit::failure(std::move(read).error());
  }
  const auto api = splitHttpUrl(apiBase);
  const auto image = splitHttpUrl(imageBase);
  if (!api || !image || image->path.empty()) {
    return kit::failure(
        schoolError("\"api_base_url\" and \"image_base_url\" must be http URLs, the image one with a path"));
  }
  settings.apiBaseUrl = apiBase.back() == '/' ? apiBase.substr(0, apiBase.size() - 1) : apiBase;
  settings.defaultPort = api->port;
  // "/img" becomes "/img/"; "/img/" stays as it is.
  settings.imagePrefix = image->path.back() == '/' ? image->path : image->path + "/";

  const auto store = config.find("object_store");
  if (store == config.end() || !store->is_object()) {
    return kit::failure(schoolError("the settings lack \"object_store\""));
  }
  std::string endpoint;
  // Uploads are signed with the credentials the service hands each login, not with a key of the settings.
  if (auto read = readTexts(*store, {{"endpoint", &endpoint}, {"bucket", &settings.bucket}}); !read) {
    return kit::failure(std::move(read).error());
  }
  const auto storeUrl = splitHttpUrl(endpoint);
  // A size under 2 refuses both an empty path and a bare "/", so stripping the trailing "/" below
  // always leaves text. "/oss/" becomes "/oss".
  if (!storeUrl || storeUrl->path.size() < 2) {
    return kit::failure(schoolError("the object-store endpoint must be an http URL with a path"));
  }
  settings.objectStorePrefix =
      storeUrl->path.back() == '/' ? storeUrl->path.substr(0, storeUrl->path.size() - 1) : storeUrl->path;

  // The whole "server" section is optional. The initializer list calls all three reads before any
  // result is looked at, and the first failure in list order is the one returned.
  if (const auto server = config.find("server"); server != config.end()) {
    if (!server->is_object()) return kit::failure(schoolError("\"server\" must be an object"));
    for (auto read : {readPositiveSetting(*server, "token_lifetime_seconds", settings.tokenLifetimeSeconds),
                      readPositiveSetting(*server, "sms_code_lifetime_seconds", settings.smsCodeLifetimeSeconds),
                      readPositiveSetting(*server, "upload_limit_bytes", settings.uploadLimitBytes)}) {
      if (!read) return kit::failure(std::move(read).error());
    }
  }
  // A "camera_cloud" that is not an object, or has no "url", leaves cameraCloudPort empty, which
  // means no cloud.
  if (const auto cloud = config.find("camera_cloud"); cloud != config.end() && cloud->is_object()) {
    if (const auto url = cloud->find("url"); url != cloud->end()) {
      const auto split = url->is_string() ? splitHttpUrl(url->get<std::string>()) : std::nullopt;
      if (!split || split->path.size() < 2) {
        return kit::failure(schoolError("\"camera_cloud\".\"url\" must be an http URL with a path"));
      }
      settings.cameraCloudPort = split->port;
      settings.cameraCloudPrefix =
          split->path.back() == '/' ? split->path.substr(0, split->path.size() - 1) : split->path;
    }
  }
  if (config.contains("messaging")) {
    // The relay settings are read from the whole config object, not from the "messaging" value
    // alone.
    auto relay = RelaySettings::fromValue(config);
    if (!relay) return kit::failure(std::move(relay).error());
    settings.relay = std::move(relay).value();
  }
  return settings;
}

}  // namespace school
