#pragma once

#include <filesystem>

namespace e2e {

// What a twin of a logged-in screen reads while it lays out: the service's settings and a
// store of its own. Lives while the twins do.
class TwinSurroundings {
 public:
  TwinSurroundings(const std::filesystem::path& config, const std::filesystem::path& store);
  ~TwinSurroundings();
  TwinSurroundings(const TwinSurroundings&) = delete;
  TwinSurroundings& operator=(const TwinSurroundings&) = delete;
};

}  // namespace e2e
