/*
 * SystemClock reads the system wall clock as fractional seconds. ManualClock guards its value with
 * a mutex, so one thread may move it while others read it.
 */
#include "kit/foundation/Clock.h"

#include <chrono>

namespace kit {

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(double start) : now_(start) {}

double ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::set(double seconds) {
  std::lock_guard lock(mutex_);
  now_ = seconds;
}

void ManualClock::advance(double seconds) {
  std::lock_guard lock(mutex_);
  now_ += seconds;
}

}  // namespace kit
