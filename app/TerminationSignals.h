#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

// Turns SIGINT and SIGTERM into a stop of the main run loop, so that a run without a window ends
// through the application's termination (which closes the store) rather than being killed.
// Make it before any other thread starts: the two signals stay blocked in every thread, and one
// thread of its own waits for them.
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  sigset_t signals_;
  sigset_t previousMask_;
  std::atomic<bool> closing_{false};
  std::thread waiter_;
};
