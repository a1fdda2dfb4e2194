/*
 * Answers the bundle's resource locations and its fixed identity strings. The resource folder is
 * resolved on every call, so a change to the environment variable takes effect at once.
 */
#include "kit/foundation/Bundle.h"

#include <cstdlib>
#include <string>

namespace kit {

namespace fs = std::filesystem;

fs::path Bundle::resourcePath() {
  if (const char* resources = std::getenv("POMARU_RESOURCES"); resources && *resources) return resources;
  return POMARU_RESOURCE_DIR;
}

fs::path Bundle::pathForResource(std::string_view name, std::string_view type) {
  std::string fileName(name);
  if (!type.empty()) fileName.append(".").append(type);
  const fs::path file = resourcePath() / fileName;
  std::error_code error;
  // The error_code form of the check does not throw, so an unreadable path also yields an empty
  // result.
  return fs::is_regular_file(file, error) ? file : fs::path();
}

std::string Bundle::executableName() { return "pomaru"; }
std::string Bundle::bundleIdentifier() { return "cn.pomaru.app"; }
std::string Bundle::shortVersion() { return "1.0.0"; }
std::string Bundle::buildVersion() { return "1"; }

Value Bundle::infoDictionary() {
  // Built from the accessors on each call, so its values always match theirs.
  return Value{
      {"CFBundleExecutable", executableName()},
      {"CFBundleIdentifier", bundleIdentifier()},
      {"CFBundleName", executableName()},
      {"CFBundleDisplayName", executableName()},
      {"CFBundleShortVersionString", shortVersion()},
      {"CFBundleVersion", buildVersion()},
  };
}

}  // namespace kit
