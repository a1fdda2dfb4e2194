/*
 * Parses the command line in one pass, where each known option consumes the next argument as its
 * value. The result is a settings path, an optional home folder and the remaining arguments in
 * order.
 */
#include "core/context/LaunchOptions.h"

#include "core/context/Settings.h"

kit::Result<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  std::optional<std::string> configPath;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A repeated option keeps its last value.
    if (argument != "--config" && argument != "--home") {
      options.otherArguments_.push_back(argument);
      continue;
    }
    // An option with no value or an empty one fails; for example {"--home"} gives "--home needs a
    // folder".
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      return kit::failure(kit::Error::described(
          errorDomain, argument + (argument == "--config" ? " needs a settings file" : " needs a folder")));
    }
    (argument == "--config" ? configPath : options.homeDirectory_) = arguments[++i];
  }
  // Without "--config" the bundle's default path fills in, so configPath() is never empty.
  options.configPath_ = configPath ? *configPath : Settings::defaultPath();
  return options;
}

kit::Result<LaunchOptions> LaunchOptions::parse(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  // argv[0], the program itself, is skipped.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parse(arguments);
}
