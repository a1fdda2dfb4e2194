#include "server/SchoolSettings.h"

#include <fstream>

#include "server/SchoolError.h"

namespace school {
namespace {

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

bool readText(const kit::Value& object, const char* key, std::string& out, std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) {
    error = std::string("the settings lack the text \"") + key + "\"";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

template <typename Number>
bool readOptionalNumber(const kit::Value& object, const char* key, Number& out, std::string& error) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  if (!found->is_number() || found->get<double>() <= 0) {
    error = std::string("the setting \"") + key + "\" must be a positive number";
    return false;
  }
  out = found->get<Number>();
  return true;
}

// The first problem found goes to `error`.
std::optional<SchoolSettings> settingsFrom(const kit::Value& config, std::string& error) {
  SchoolSettings settings;
  if (!readText(config, "request_salt", settings.requestSalt, error) ||
      !readText(config, "account_salt", settings.accountSalt, error) ||
      !readText(config, "password_salt", settings.passwordSalt, error)) {
    return std::nullopt;
  }

  std::string apiBase;
  std::string imageBase;
  if (!readText(config, "api_base_url", apiBase, error) || !readText(config, "image_base_url", imageBase, error)) {
    return std::nullopt;
  }
  const auto api = splitHttpUrl(apiBase);
  const auto image = splitHttpUrl(imageBase);
  if (!api || !image || image->path.empty()) {
    error = "\"api_base_url\" and \"image_base_url\" must be http URLs, the image one with a path";
    return std::nullopt;
  }
  settings.apiBaseUrl = apiBase.back() == '/' ? apiBase.substr(0, apiBase.size() - 1) : apiBase;
  settings.defaultPort = api->port;
  settings.imagePrefix = image->path.back() == '/' ? image->path : image->path + "/";

  const auto store = config.find("object_store");
  if (store == config.end() || !store->is_object()) {
    error = "the settings lack \"object_store\"";
    return std::nullopt;
  }
  std::string endpoint;
  // Uploads are signed with the credentials the service hands each login, not with a key of the settings.
  if (!readText(*store, "endpoint", endpoint, error) || !readText(*store, "bucket", settings.bucket, error)) {
    return std::nullopt;
  }
  const auto storeUrl = splitHttpUrl(endpoint);
  if (!storeUrl || storeUrl->path.size() < 2) {
    error = "the object-store endpoint must be an http URL with a path";
    return std::nullopt;
  }
  settings.objectStorePrefix =
      storeUrl->path.back() == '/' ? storeUrl->path.substr(0, storeUrl->path.size() - 1) : storeUrl->path;

  if (const auto server = config.find("server"); server != config.end()) {
    if (!server->is_object()) {
      error = "\"server\" must be an object";
      return std::nullopt;
    }
    if (!readOptionalNumber(*server, "token_lifetime_seconds", settings.tokenLifetimeSeconds, error) ||
        !readOptionalNumber(*server, "sms_code_lifetime_seconds", settings.smsCodeLifetimeSeconds, error) ||
        !readOptionalNumber(*server, "upload_limit_bytes", settings.uploadLimitBytes, error)) {
      return std::nullopt;
    }
  }
  if (const auto cloud = config.find("camera_cloud"); cloud != config.end() && cloud->is_object()) {
    if (const auto url = cloud->find("url"); url != cloud->end()) {
      const auto split = url->is_string() ? splitHttpUrl(url->get<std::string>()) : std::nullopt;
      if (!split || split->path.size() < 2) {
        error = "\"camera_cloud\".\"url\" must be an http URL with a path";
        return std::nullopt;
      }
      settings.cameraCloudPort = split->port;
      settings.cameraCloudPrefix =
          split->path.back() == '/' ? split->path.substr(0, split->path.size() - 1) : split->path;
    }
  }
  if (config.contains("messaging")) {
    auto relay = RelaySettings::fromValue(config);
    if (!relay) {
      error = relay.error().description;
      return std::nullopt;
    }
    settings.relay = std::move(relay).value();
  }
  return settings;
}

}  // namespace

kit::Result<SchoolSettings> SchoolSettings::fromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return kit::failure(schoolError("cannot read the settings file " + path));
  const kit::Value config = kit::Value::parse(in, nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    return kit::failure(schoolError("the settings file " + path + " is not a JSON object"));
  }
  return fromValue(config);
}

kit::Result<SchoolSettings> SchoolSettings::fromValue(const kit::Value& config) {
  std::string error;
  auto settings = settingsFrom(config, error);
  if (!settings) return kit::failure(schoolError(std::move(error)));
  return std::move(*settings);
}

}  // namespace school
