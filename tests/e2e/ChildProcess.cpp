/*
 * Starts a program with posix_spawnp and owns its process until it is reaped. The child's
 * environment is the options' assignments followed by the inherited variables they do not
 * override. Standard output is appended to a file, and standard error is duplicated onto it. An
 * optional descriptor is handed over as descriptor 3. waitForExit polls waitpid without blocking
 * and caches the status in exitStatus_, so later calls return at once. stop escalates from SIGTERM
 * to SIGKILL, and the destructor stops a still-running child with no grace period.
 */
#include "tests/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

constexpr int kPassedDescriptorNumber = 3;

// Shell-style status: for example, a child killed by SIGKILL (9) gives 137. Any other wait status
// gives -1.
int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

// Whether `assignments` ("NAME=value" each) names the variable that `assignment` sets.
bool setsVariable(const std::vector<std::string>& assignments, std::string_view assignment) {
  // The name is everything before the first '=', or the whole text if there is none. "PATH=/bin"
  // matches "PATH=x" but not "PATHX=1", because the character after the name must be '='.
  const std::string_view name = assignment.substr(0, assignment.find('='));
  for (const auto& each : assignments) {
    if (each.size() > name.size() && each.compare(0, name.size(), name) == 0 && each[name.size()] == '=') return true;
  }
  return false;
}

// The pointers point into `texts`' buffers, so they stay valid only while `texts` lives unchanged.
// The trailing null ends the array, as exec-style calls require.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn's file actions, released however the start ends.
struct FileActions {
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t actions;
};

}  // namespace

ChildProcess::ChildProcess(const Options& options) {
  if (options.arguments.empty()) throw std::runtime_error("no program to start");
  std::vector<std::string> arguments = options.arguments;
  std::vector<std::string> environment = options.environment;
  // Inherited variables come after the options' own, and any the options set are skipped, so the
  // options win.
  for (char** each = environ; *each; ++each) {
    if (!setsVariable(options.environment, *each)) environment.emplace_back(*each);
  }

  FileActions files;
  const std::string output = options.outputFile.string();
  // File actions run in order, so stdout is opened before it is duplicated onto stderr.
  posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&files.actions, STDOUT_FILENO, STDERR_FILENO);
  if (options.passedDescriptor) {
    // The copy made by dup2 has close-on-exec cleared, so the descriptor survives into the
    // program.
    posix_spawn_file_actions_adddup2(&files.actions, *options.passedDescriptor, kPassedDescriptorNumber);
  }

  auto argv = pointersTo(arguments);
  auto envp = pointersTo(environment);
  // Searches $PATH when argv[0] has no slash. The call returns an error number instead of setting
  // errno.
  const int failed = posix_spawnp(&pid_, argv[0], &files.actions, nullptr, argv.data(), envp.data());
  if (failed != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(failed));
  }
}

ChildProcess::~ChildProcess() {
  // Only when a child was started and has not been reaped. stop(0) sends SIGTERM, checks once,
  // then sends SIGKILL.
  if (pid_ > 0 && !exitStatus_) stop(0);
}

// A zero wait does a single non-blocking check.
bool ChildProcess::isRunning() { return !waitForExit(0); }

std::optional<int> ChildProcess::waitForExit(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!exitStatus_) {
    int waitStatus = 0;
    const pid_t ended = waitpid(pid_, &waitStatus, WNOHANG);
    if (ended == pid_) {
      exitStatus_ = statusOf(waitStatus);
    } else if (ended < 0 && errno != EINTR) {
      exitStatus_ = -1;  // not our child any more; nothing left to wait for
    } else if (std::chrono::steady_clock::now() >= deadline) {
      break;
    } else {
      // Polls every 20 ms until the deadline passes.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return exitStatus_;
}

int ChildProcess::stop(double seconds) {
  // An already reaped child is never signalled again; the cached status is returned.
  if (exitStatus_) return *exitStatus_;
  kill(pid_, SIGTERM);
  if (auto status = waitForExit(seconds)) return *status;
  kill(pid_, SIGKILL);
  // SIGKILL cannot be caught, so the wait allows up to 60 s. If the child is still not reaped, the
  // result is -1.
  return waitForExit(60).value_or(-1);
}

}  // namespace e2e
