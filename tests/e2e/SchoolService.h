#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "tests/e2e/ChildProcess.h"

namespace e2e {

// pomaru-school on a free port of 127.0.0.1 with its data in `folder`, and the settings file that
// it and the applications share: `templateConfig` with the service's URLs pointed at that port.
class SchoolService {
 public:
  // Throws std::runtime_error when the service does not start. `options` go to the service as
  // they are ("--demo-messages").
  SchoolService(const std::filesystem::path& binary, const std::filesystem::path& templateConfig,
                const std::filesystem::path& folder, const std::vector<std::string>& options = {});
  ~SchoolService();

  int port() const { return port_; }
  const std::filesystem::path& configPath() const { return configPath_; }
  const std::filesystem::path& logPath() const { return logPath_; }
  // What the service keeps ("feedback.jsonl", its databases).
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // The run's settings, as the applications read them.
  const kit::Value& settings() const { return settings_; }

 private:
  std::filesystem::path configPath_;
  std::filesystem::path logPath_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  kit::Value settings_;

 public:
  // Ends the service, as when the network goes: the applications' requests fail from then on.
  void stop();
};

}  // namespace e2e
