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

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
  error.clear();
  HostOptions options;
  options.scale_ = kit::Host::defaultScale;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--headless") {
      options.headless_ = true;
      continue;
    }
    if (argument != "--screenshot" && argument != "--scale") {
      error = "unknown argument " + argument;
      return std::nullopt;
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      error = argument + (argument == "--screenshot" ? " needs a file" : " needs a number");
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (argument == "--screenshot") {
      options.screenshotPath_ = value;
    } else if (const auto scale = positiveNumber(value)) {
      options.scale_ = *scale;
    } else {
      error = "--scale needs a number above 0, not " + value;
      return std::nullopt;
    }
  }
  return options;
}
