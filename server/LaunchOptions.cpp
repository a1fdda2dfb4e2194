#include "server/LaunchOptions.h"

#include <charconv>

namespace school {

const char* LaunchOptions::usage() { return "usage: pomaru-school --config FILE --data DIR [--port N]"; }

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    const std::string& value = arguments[i + 1];
    if (name == "--config") {
      options.configFile = value;
    } else if (name == "--data") {
      options.dataFolder = value;
    } else if (name == "--port") {
      int port = -1;
      const auto result = std::from_chars(value.data(), value.data() + value.size(), port);
      if (result.ec != std::errc() || result.ptr != value.data() + value.size() || port < 0 || port > 65535) {
        error = "--port must be a number from 0 to 65535";
        return std::nullopt;
      }
      options.port = port;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  if (options.configFile.empty() || options.dataFolder.empty()) {
    error = "--config and --data are required";
    return std::nullopt;
  }
  return options;
}

}  // namespace school
