#include "kit/foundation/Log.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include "kit/foundation/PrivateFiles.h"

namespace kit {

namespace {

void flushStandardStreams() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
}

}  // namespace

std::string logTime(Date date) {
  const double whole = std::floor(date);
  const auto seconds = static_cast<std::time_t>(whole);
  tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>((date - whole) * 1000));
  return text;
}

void logLine(std::string_view message) {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::string line = logTime(static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1e6) + " pomaru[" +
                     std::to_string(getpid()) + "] ";
  line.append(message);
  line.push_back('\n');
  // One write to the descriptor: lines from different threads never interleave, and the line
  // follows any redirection of standard error.
  std::fflush(stderr);
  for (std::size_t written = 0; written < line.size();) {
    const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
}

Log::Log(const std::filesystem::path& file) {
  [[maybe_unused]] const auto tightened = makePrivateFile(file);  // an older log may be readable by all
  const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (target < 0) {
    logLine("Log: cannot open " + file.string() + "; output stays where it was");
    return;
  }
  const int savedOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  const int savedError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (savedOutput < 0 || savedError < 0) {
    for (int fd : {savedOutput, savedError, target}) {
      if (fd >= 0) ::close(fd);
    }
    logLine("Log: cannot redirect the standard streams; output stays where it was");
    return;
  }
  flushStandardStreams();
  ::dup2(target, STDOUT_FILENO);
  ::dup2(target, STDERR_FILENO);
  ::close(target);
  savedOutput_ = savedOutput;
  savedError_ = savedError;
}

Log::~Log() {
  if (savedOutput_ < 0) return;
  flushStandardStreams();
  ::dup2(savedOutput_, STDOUT_FILENO);
  ::dup2(savedError_, STDERR_FILENO);
  ::close(savedOutput_);
  ::close(savedError_);
}

}  // namespace kit
