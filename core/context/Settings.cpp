/*
 * Reads the settings JSON, checks it and keeps one checked copy as the process's settings. load
 * reads and parses the file, then hands the document to fromValue. fromValue fills each field
 * through Reader objects that share one error text, so only the first problem is reported and
 * every read after it returns empty. The installed copy lives in a function-local optional that
 * setShared fills or replaces; shared() throws until it is filled.
 */
#include "core/context/Settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "kit/foundation/Bundle.h"

namespace {

std::optional<Settings>& installedSettings() {
  static std::optional<Settings> settings;
  return settings;
}

bool startsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Reads text entries of one JSON object, remembering the first problem found.
class Reader {
 public:
  Reader(const kit::Value& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  // Missing, non-text and empty values all fail. A non-text value has already failed in optional,
  // and because only the first failure is kept, that message stands.
  std::string required(const char* key) {
    auto text = optional(key);
    if (error_.empty() && (!object_.contains(key) || text.empty())) fail(key, "is missing or empty");
    return text;
  }

  // Returns empty once any error exists, so nothing after the first problem is read or reported.
  std::string optional(const char* key) {
    if (!error_.empty() || !object_.contains(key)) return {};
    const kit::Value& value = object_.at(key);
    if (!value.is_string()) {
      fail(key, "must be a text");
      return {};
    }
    return value.get<std::string>();
  }

  void fail(const char* key, const char* problem) {
    // Builds, for example, setting "object_store.bucket" must be a text from where_
    // "object_store." and key "bucket".
    if (error_.empty()) error_ = "setting \"" + where_ + key + "\" " + problem;
  }

 private:
  // Only a reference, so the object must outlive the Reader; section returns either a member of
  // the document or its own static empty object.
  const kit::Value& object_;
  std::string where_;
  std::string& error_;
};

// A missing section reads as an empty object, so all its entries come back empty. A section that
// is not an object records an error and also reads as empty.
const kit::Value& section(const kit::Value& document, const char* name, std::string& error) {
  static const kit::Value empty = kit::Value::object();
  if (!document.contains(name)) return empty;
  const kit::Value& value = document.at(name);
  if (!value.is_object() && error.empty()) error = std::string("setting \"") + name + "\" must be an object";
  return value.is_object() ? value : empty;
}

kit::Error settingsError(std::string description) {
  return kit::Error::described(Settings::errorDomain, std::move(description));
}

}  // namespace

kit::Result<Settings> Settings::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return kit::failure(settingsError("cannot read settings file " + path));
  std::stringstream text;
  text << file.rdbuf();
  // Parsing without exceptions turns invalid text into a discarded value instead of throwing.
  kit::Value document = kit::Value::parse(text.str(), nullptr, false);
  if (document.is_discarded()) return kit::failure(settingsError("settings file " + path + " is not valid JSON"));
  auto settings = fromValue(document);
  // The path prefixes the checking error, for example "/x/config.json: setting "request_salt" is
  // missing or empty".
  if (!settings) return kit::failure(settingsError(path + ": " + settings.error().description));
  return settings;
}

kit::Result<Settings> Settings::fromValue(const kit::Value& document) {
  if (!document.is_object()) return kit::failure(settingsError("settings must be a JSON object"));
  std::string error;
  Settings settings;
  Reader top(document, "", error);
  settings.apiBaseUrl_ = top.required("api_base_url");
  settings.imageBaseUrl_ = top.required("image_base_url");
  settings.requestSalt_ = top.required("request_salt");
  settings.accountSalt_ = top.required("account_salt");
  settings.passwordSalt_ = top.required("password_salt");
  // These checks run only when all five required entries are present, which also makes both URLs
  // non-empty, so back() is valid.
  if (error.empty()) {
    const std::string& api = settings.apiBaseUrl_;
    if (!startsWith(api, "http://") && !startsWith(api, "https://")) {
      top.fail("api_base_url", "must begin with http:// or https://");
    } else if (api.back() == '/') {
      top.fail("api_base_url", "must not end with \"/\"");
    } else if (settings.imageBaseUrl_.back() != '/') {
      top.fail("image_base_url", "must end with \"/\"");
    }
  }

  // Sections are optional, and each entry left out stays empty.
  Reader store(section(document, "object_store", error), "object_store.", error);
  settings.objectStore_ = {store.optional("endpoint"), store.optional("bucket")};
  Reader messaging(section(document, "messaging", error), "messaging.", error);
  settings.messaging_ = {messaging.optional("app_key"), messaging.optional("push_certificate"),
                         messaging.optional("relay_url")};
  Reader sharing(section(document, "sharing", error), "sharing.", error);
  settings.sharing_ = {sharing.optional("app_key"),           sharing.optional("wechat_app_id"),
                       sharing.optional("wechat_app_secret"), sharing.optional("qq_app_id"),
                       sharing.optional("qq_app_key"),        sharing.optional("weibo_app_key"),
                       sharing.optional("weibo_app_secret"),  sharing.optional("weibo_redirect_url")};
  Reader camera(section(document, "camera_cloud", error), "camera_cloud.", error);
  settings.cameraCloud_ = {camera.optional("app_key"), camera.optional("url")};

  // document_ is kept only on success.
  if (!error.empty()) return kit::failure(settingsError(std::move(error)));
  settings.document_ = document;
  return settings;
}

std::string Settings::defaultPath() { return (kit::Bundle::resourcePath() / "config.json").string(); }

const Settings& Settings::shared() {
  // A std::logic_error is thrown rather than returning an empty Settings.
  if (!installedSettings()) throw std::logic_error("settings are read before they were installed");
  return *installedSettings();
}

void Settings::setShared(Settings settings) { installedSettings() = std::move(settings); }

bool Settings::hasShared() { return installedSettings().has_value(); }
