#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"

namespace school {

// pomaru-school --config FILE --data DIR [--port N] [--demo-messages]
struct LaunchOptions {
  std::string configFile;
  std::string dataFolder;
  std::optional<int> port;  // the settings' port when not given; 0 picks a free one
  // A new data folder starts with the demo system messages waiting (off for tests, which count
  // unread messages).
  bool demoMessages = false;

  static kit::Result<LaunchOptions> parse(const std::vector<std::string>& arguments);
  static const char* usage();
};

}  // namespace school
