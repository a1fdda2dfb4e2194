#pragma once

#include <optional>
#include <string>
#include <vector>

namespace school {

// pomaru-school --config FILE --data DIR [--port N]
struct LaunchOptions {
  std::string configFile;
  std::string dataFolder;
  std::optional<int> port;  // the settings' port when not given; 0 picks a free one

  static std::optional<LaunchOptions> parse(const std::vector<std::string>& arguments, std::string& error);
  static const char* usage();
};

}  // namespace school
