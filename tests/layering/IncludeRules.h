#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// An `#include` that reaches a folder its file's layer may not use.
struct Violation {
  std::filesystem::path file;  // relative to the source root
  int line = 0;
  std::string included;
  std::string rule;  // why it is refused, for the failure message

  friend bool operator==(const Violation&, const Violation&) = default;
};

// Reads every header and source under the layered folders of `sourceRoot` and returns the
// includes that break the layer order: a folder uses only the layers below it, and only kit and
// services (and the school service, for its HTTP server) include the libraries the platform hides.
std::vector<Violation> findViolations(const std::filesystem::path& sourceRoot);

std::string describe(const Violation& violation);

}  // namespace layering
