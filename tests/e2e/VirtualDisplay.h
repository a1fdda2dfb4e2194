#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/ChildProcess.h"

namespace e2e {

// An X server of our own (Xvfb) on the first free display number, stopped with its owner.
class VirtualDisplay {
 public:
  static constexpr int width = 1024;
  static constexpr int height = 768;

  // Throws std::runtime_error when the server does not start; its output goes to `logFile`.
  explicit VirtualDisplay(const std::filesystem::path& logFile);
  // Lets the server end by itself, so that it removes its socket and lock file.
  ~VirtualDisplay();

  // ":N", for $DISPLAY.
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace e2e
