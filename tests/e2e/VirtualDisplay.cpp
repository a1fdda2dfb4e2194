#include "tests/e2e/VirtualDisplay.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace e2e {

namespace {

constexpr int kStartMilliseconds = 30'000;

// A pipe whose ends close with it.
struct Pipe {
  Pipe() {
    if (pipe(ends) != 0) throw std::runtime_error("no pipe for the X server");
  }
  ~Pipe() {
    closeWriteEnd();
    close(ends[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void closeWriteEnd() {
    if (ends[1] >= 0) close(ends[1]);
    ends[1] = -1;
  }
  int ends[2];
};

// Xvfb writes the display number it took, then a newline, once it accepts clients.
std::string displayNumberFrom(int descriptor) {
  std::string number;
  while (true) {
    pollfd ready{descriptor, POLLIN, 0};
    if (poll(&ready, 1, kStartMilliseconds) != 1) throw std::runtime_error("the X server did not start in time");
    char byte = 0;
    if (read(descriptor, &byte, 1) != 1) throw std::runtime_error("the X server ended before it started");
    if (byte == '\n') break;
    number += byte;
  }
  if (number.empty()) throw std::runtime_error("the X server named no display");
  return number;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::filesystem::path& logFile) {
  Pipe announced;
  ChildProcess::Options options;
  options.arguments = {"Xvfb",      "-displayfd", "3",
                       "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
                       "-nolisten", "tcp",        "-noreset"};
  options.outputFile = logFile;
  options.passedDescriptor = announced.ends[1];
  server_ = std::make_unique<ChildProcess>(options);
  announced.closeWriteEnd();  // so that a server that dies ends the read
  name_ = ":" + displayNumberFrom(announced.ends[0]);
}

VirtualDisplay::~VirtualDisplay() { server_->stop(); }

}  // namespace e2e
