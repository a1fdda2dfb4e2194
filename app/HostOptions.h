#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"

// How the application is shown, from the command line beside "--config" and "--home": in a
// desktop window (the default) or headless ("--headless"), where "--screenshot FILE" writes one
// frame as PNG once start-up has settled and ends the run; "--scale N" pixels per point;
// "--trace-launch" prints when the first frames were drawn.
class HostOptions {
 public:
  static constexpr const char* usage =
      "usage: pomaru [--config FILE] [--home DIR] [--headless] [--screenshot FILE] [--scale N] [--trace-launch]";

  static constexpr const char* errorDomain = "HostOptions";

  // Fails on an argument it does not know or a value it cannot use.
  static kit::Result<HostOptions> parse(const std::vector<std::string>& arguments);

  // A screenshot run is headless too.
  bool headless() const { return headless_ || screenshotPath_.has_value(); }
  const std::optional<std::string>& screenshotPath() const { return screenshotPath_; }
  double scale() const { return scale_; }
  bool traceLaunch() const { return traceLaunch_; }

 private:
  HostOptions() = default;

  bool headless_ = false;
  std::optional<std::string> screenshotPath_;
  double scale_ = 0;
  bool traceLaunch_ = false;
};
