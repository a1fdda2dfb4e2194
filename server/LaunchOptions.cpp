/*
 * Turns command-line arguments into LaunchOptions; every option except --demo-messages takes the
 * following argument as its value.
 */
#include "server/LaunchOptions.h"

#include <charconv>

#include "server/SchoolError.h"

namespace school {

const char* LaunchOptions::usage() {
  return "usage: pomaru-school --config FILE --data DIR [--port N] [--demo-messages]";
}

kit::Result<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--demo-messages") {
      options.demoMessages = true;
      continue;
    }
    // The ++i consumes the value, so ["--port"] alone fails with "--port needs a value".
    if (++i >= arguments.size()) {
      return kit::failure(schoolError(name + " needs a value"));
    }
    const std::string& value = arguments[i];
    if (name == "--config") {
      options.configFile = value;
    } else if (name == "--data") {
      options.dataFolder = value;
    } else if (name == "--port") {
      int port = -1;
      const auto result = std::from_chars(value.data(), value.data() + value.size(), port);
      // The whole text must be the number: "80x" fails the end check, and "-1" parses but fails
      // the range.
      if (result.ec != std::errc() || result.ptr != value.data() + value.size() || port < 0 || port > 65535) {
        return kit::failure(schoolError("--port must be a number from 0 to 65535"));
      }
      options.port = port;
    } else {
      return kit::failure(schoolError("unknown option " + name));
    }
  }
  // A repeated option keeps its last value, and an empty value counts as not given.
  if (options.configFile.empty() || options.dataFolder.empty()) {
    return kit::failure(schoolError("--config and --data are required"));
  }
  return options;
}

}  // namespace school
