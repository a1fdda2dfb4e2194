#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "services/Sharing.h"

// The settings file of the application: hosts, signing salts and the services' keys. It is read
// once at start-up and installed as the process's settings; tests install their own.
class Settings {
 public:
  struct ObjectStore {
    std::string endpoint;
    std::string bucket;  // uploads are signed with the login's credentials the service hands out
  };
  struct Messaging {
    std::string appKey;
    std::string pushCertificate;
    std::string relayUrl;
  };
  // The sharing service's app key and each platform's keys.
  using Sharing = services::SharingRegistration;
  struct CameraCloud {
    std::string appKey;
    std::string url;  // the networked cloud; empty: the in-process one
  };

  static constexpr const char* errorDomain = "Settings";

  // Reads and checks a settings file; on failure the error says what is wrong.
  static kit::Result<Settings> load(const std::string& path);
  // Checks an already parsed settings document.
  static kit::Result<Settings> fromValue(const kit::Value& document);
  // "config.json" among the bundle resources.
  static std::string defaultPath();

  // The settings of this process. Reading them before they were installed is a programming error.
  static const Settings& shared();
  static void setShared(Settings settings);
  static bool hasShared();

  // Scheme and host of the school API, without a trailing "/".
  const std::string& apiBaseUrl() const { return apiBaseUrl_; }
  // Base of server image paths, ending in "/".
  const std::string& imageBaseUrl() const { return imageBaseUrl_; }
  const std::string& requestSalt() const { return requestSalt_; }
  const std::string& accountSalt() const { return accountSalt_; }
  const std::string& passwordSalt() const { return passwordSalt_; }
  const ObjectStore& objectStore() const { return objectStore_; }
  const Messaging& messaging() const { return messaging_; }
  const Sharing& sharing() const { return sharing_; }
  const CameraCloud& cameraCloud() const { return cameraCloud_; }
  // The whole document, for sections that other programs read (the school service's own).
  const kit::Value& document() const { return document_; }

 private:
  Settings() = default;

  std::string apiBaseUrl_;
  std::string imageBaseUrl_;
  std::string requestSalt_;
  std::string accountSalt_;
  std::string passwordSalt_;
  ObjectStore objectStore_;
  Messaging messaging_;
  Sharing sharing_;
  CameraCloud cameraCloud_;
  kit::Value document_;
};
