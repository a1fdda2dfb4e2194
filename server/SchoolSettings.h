#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/access/AbuseLimits.h"
#include "server/camera/CloudLimits.h"
#include "server/relay/RelaySettings.h"

namespace school {

// What the service reads from the settings file it shares with the application: the signing
// salts, where the image host and the object store live, and the service's own limits.
struct SchoolSettings {
  std::string requestSalt;
  std::string accountSalt;
  std::string passwordSalt;

  std::string apiBaseUrl;                  // "api_base_url" without a trailing "/"
  int defaultPort = 0;                     // the port of "api_base_url"
  std::string imagePrefix = "/img/";       // the path of "image_base_url", ending in "/"
  std::string objectStorePrefix = "/oss";  // the path of the object-store endpoint
  std::string bucket;

  double tokenLifetimeSeconds = 7 * 24 * 3600;
  double smsCodeLifetimeSeconds = 600;
  std::uint64_t uploadLimitBytes = 20 * 1024 * 1024;
  AbuseLimits limits;

  // The camera cloud's stand-in: its port and path from "camera_cloud"."url" (none: no cloud),
  // how long the access tokens it takes stay valid, and what its clients may hold of it.
  std::optional<int> cameraCloudPort;
  std::string cameraCloudPrefix = "/cloud";
  double cameraTokenLifetimeSeconds = 15 * 60;
  CloudLimits cameraCloudLimits;

  // The messaging relay; none when the settings have no "messaging" section.
  std::optional<RelaySettings> relay;

  // Reads the settings, or says why they cannot be used.
  static kit::Result<SchoolSettings> fromFile(const std::string& path);
  static kit::Result<SchoolSettings> fromValue(const kit::Value& config);
};

}  // namespace school
