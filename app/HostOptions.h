#pragma once

#include <optional>
#include <string>
#include <vector>

// How the application is shown, from the command line beside "--config" and "--home": in a
// desktop window (the default) or headless ("--headless"), where "--screenshot FILE" writes one
// frame as PNG once start-up is done and ends the run; "--scale N" pixels per point.
class HostOptions {
 public:
  static constexpr const char* usage =
      "usage: pomaru [--config FILE] [--home DIR] [--headless] [--screenshot FILE] [--scale N]";

  // Answers nothing and sets `error` for an argument it does not know or a value it cannot use.
  static std::optional<HostOptions> parse(const std::vector<std::string>& arguments, std::string& error);

  // A screenshot run is headless too.
  bool headless() const { return headless_ || screenshotPath_.has_value(); }
  const std::optional<std::string>& screenshotPath() const { return screenshotPath_; }
  double scale() const { return scale_; }

 private:
  HostOptions() = default;

  bool headless_ = false;
  std::optional<std::string> screenshotPath_;
  double scale_ = 0;
};
