#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace kit {

// The application bundle: its resources and its identity.
class Bundle {
 public:
  Bundle() = delete;

  // $POMARU_RESOURCES, else the resources/ folder of the source tree this was built from.
  static std::filesystem::path resourcePath();
  // resourcePath()/name.type (name alone when `type` is empty); empty when no such file exists.
  static std::filesystem::path pathForResource(std::string_view name, std::string_view type);

  static std::string executableName();    // "pomaru"
  static std::string bundleIdentifier();  // "cn.pomaru.app"
  static std::string shortVersion();      // "1.0.0"
  static std::string buildVersion();      // "1"
  // "CFBundleExecutable", "CFBundleIdentifier", "CFBundleName", "CFBundleDisplayName",
  // "CFBundleShortVersionString", "CFBundleVersion".
  static Value infoDictionary();
};

}  // namespace kit
