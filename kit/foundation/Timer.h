#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace kit {

class RunLoop;

// A one-shot or repeating timer on a run loop, which keeps it alive until it is invalidated (or,
// one-shot, has fired). Invalidating is safe at any time, also from inside its own callback.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // On the main run loop, first due `seconds` from the clock's now.
  static std::shared_ptr<Timer> scheduled(double seconds, bool repeats, Callback callback);
  static std::shared_ptr<Timer> scheduled(RunLoop& loop, double seconds, bool repeats, Callback callback);

  ~Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void invalidate();
  bool isValid() const { return valid_.load(); }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }

 private:
  friend class RunLoop;
  Timer(RunLoop& loop, double interval, bool repeats, Callback callback);

  void fire();

  RunLoop* loop_;  // cleared by the loop when it goes away first
  const double interval_;
  const bool repeats_;
  std::atomic<bool> valid_{true};
  std::mutex callbackMutex_;
  std::shared_ptr<Callback> callback_;  // shared so invalidating inside a fire keeps it alive
  double due_ = 0;                      // guarded by the loop's mutex
  std::uint64_t sequence_ = 0;          // guarded by the loop's mutex
};

}  // namespace kit
