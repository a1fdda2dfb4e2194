#pragma once

#include <mutex>

namespace kit {

// The only source of "now" and of timer time, so tests can replace it.
// Times are seconds since 1970.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

class SystemClock final : public Clock {
 public:
  double now() const override;
};

// A clock that moves only when told to; timers due by it fire on the next run-loop pass.
class ManualClock final : public Clock {
 public:
  // A fixed moment in 2017 by default, so tests repeat exactly.
  explicit ManualClock(double start = 1'500'000'000.0);

  double now() const override;
  void set(double seconds);
  void advance(double seconds);

 private:
  mutable std::mutex mutex_;
  double now_;
};

}  // namespace kit
