#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"

namespace school {

// pomaru-school --config FILE --data DIR [--port N]
struct LaunchOptions {
  std::string configFile;
  std::string dataFolder;
  std::optional<int> port;  // the settings' port when not given; 0 picks a free one

  static kit::Result<LaunchOptions> parse(const std::vector<std::string>& arguments);
  static const char* usage();
};

}  // namespace school
