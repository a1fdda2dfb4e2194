#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program the test starts and owns: its standard output and error go to a file, and it is
// killed when the owner goes without having stopped it.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> arguments;    // the program (a path, or a name on $PATH) first
    std::vector<std::string> environment;  // "NAME=value", over the test's own
    std::filesystem::path outputFile;      // standard output and error
    std::optional<int> passedDescriptor;   // handed to the program as descriptor 3
  };

  // Throws std::runtime_error when the program cannot be started.
  explicit ChildProcess(const Options& options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool isRunning();
  // Waits up to `seconds` for the program to end by itself; answers its exit status (the signal
  // number plus 128 when a signal ended it), or nothing while it still runs.
  std::optional<int> waitForExit(double seconds);
  // SIGTERM, then SIGKILL after `seconds`; answers the exit status.
  int stop(double seconds = 10);

 private:
  pid_t pid_ = -1;
  std::optional<int> exitStatus_;
};

}  // namespace e2e
