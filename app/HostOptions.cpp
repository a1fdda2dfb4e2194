#include "app/HostOptions.h"

#include <cmath>
#include <cstdlib>

#include "kit/host/Host.h"

namespace {

std::optional<double> positiveNumber(const std::string& text) {
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(number) || number <= 0) return std::nullopt;
  return number;
}

kit::Error optionsError(std::string description) {
  return kit::Error::described(HostOptions::errorDomain, std::move(description));
}

}  // namespace

kit::Result<HostOptions> HostOptions::parse(const std::vector<std::string>& arguments) {
  HostOptions options;
  options.scale_ = kit::Host::defaultScale;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
      options.headless_ = true;
      continue;
    }
    if (argument == "--trace-launch") {
      options.traceLaunch_ = true;
      continue;
    }
    if (argument != "--screenshot" && argument != "--scale") {
      return kit::failure(optionsError("unknown argument " + argument));
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      return kit::failure(optionsError(argument + (argument == "--screenshot" ? " needs a file" : " needs a number")));
    }
    const std::string& value = arguments[++i];
    if (argument == "--screenshot") {
      options.screenshotPath_ = value;
    } else if (const auto scale = positiveNumber(value)) {
      options.scale_ = *scale;
    } else {
      return kit::failure(optionsError("--scale needs a number above 0, not " + value));
    }
  }
  return options;
}
