/*
 * Blocks SIGINT and SIGTERM in the constructing thread, so that later threads inherit the block.
 * One waiter thread takes each signal and stops the main run loop.
 */
#include "app/TerminationSignals.h"

#include <pthread.h>

#include "kit/foundation/RunLoop.h"

TerminationSignals::TerminationSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
  waiter_ = std::thread([this] {
    int received = 0;
    while (sigwait(&signals_, &received) == 0) {
      if (closing_) return;
      kit::RunLoop::main().stop();
    }
  });
}

TerminationSignals::~TerminationSignals() {
  // The flag is set before the thread is woken with SIGTERM, so that signal ends the loop instead
  // of stopping the run loop.
  closing_ = true;
  pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}
