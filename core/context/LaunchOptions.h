#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"

// The command line of the application: "--config FILE" and "--home DIR". Arguments it does not
// know are kept in order for the program's own use.
class LaunchOptions {
 public:
  static constexpr const char* errorDomain = "LaunchOptions";

  // Fails when an option lacks its value.
  static kit::Result<LaunchOptions> parse(const std::vector<std::string>& arguments);
  static kit::Result<LaunchOptions> parse(int argc, const char* const* argv);

  // The settings file; the bundle's config.json unless "--config" names another.
  const std::string& configPath() const { return configPath_; }
  // The application's home folder when "--home" names one.
  const std::optional<std::string>& homeDirectory() const { return homeDirectory_; }
  const std::vector<std::string>& otherArguments() const { return otherArguments_; }

 private:
  LaunchOptions() = default;

  std::string configPath_;
  std::optional<std::string> homeDirectory_;
  std::vector<std::string> otherArguments_;
};
