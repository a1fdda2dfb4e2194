#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "kit/foundation/Clock.h"

namespace kit {

class Timer;

// Runs posted tasks in order and timers by the clock. `main()` is the application's loop; tests
// may also make their own. Posting is safe from any thread; running belongs to one thread.
class RunLoop {
 public:
  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  static RunLoop& main();
  // Whether the caller runs on the process's first thread, the one that runs main().
  static bool isMainThread();

  // Any thread. Wakes a waiting loop.
  void post(std::function<void()> task);

  // Runs tasks and due timers until `done` answers true (checked before and after each one) or
  // `timeoutSeconds` of real time have passed; answers whether `done` became true.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds);

  // Runs everything ready now: posted tasks (also those they post) and the timers due by the
  // clock's time at the call, in due order. Answers how many tasks and timer fires ran.
  std::size_t runPending();

  // Runs until `stop()`, waiting for work in between.
  void run();
  void stop();  // any thread

  void setClock(std::shared_ptr<Clock> clock);
  std::shared_ptr<Clock> clock() const;
  double now() const;

  // When the earliest valid timer is due (clock time), for hosts that wait on their own events.
  std::optional<double> nextTimerDue() const;
  bool hasPendingTasks() const;

  // Waits (real time) until a task is posted, `stop()` is called, or at most `maxSeconds`.
  void waitForWork(double maxSeconds);

  // Called on every post and stop, on the posting thread: lets a host wake its own event wait.
  void setWakeUpHandler(std::function<void()> handler);

  // Drops pending tasks, invalidates every timer and returns to the system clock, so each test
  // starts from a clean loop.
  void reset();

 private:
  friend class Timer;
  struct TimerKey {
    double due;
    std::uint64_t sequence;
    friend auto operator<=>(const TimerKey&, const TimerKey&) = default;
  };

  void addTimer(const std::shared_ptr<Timer>& timer, double due);
  void removeTimer(const Timer& timer);
  bool runOne(double timersDueBy);
  void wake();

  mutable std::mutex mutex_;
  std::condition_variable workPosted_;
  std::deque<std::function<void()>> tasks_;
  std::map<TimerKey, std::shared_ptr<Timer>> timers_;
  std::uint64_t nextSequence_ = 0;
  std::shared_ptr<Clock> clock_;
  std::function<void()> wakeUpHandler_;
  bool stopRequested_ = false;
};

}  // namespace kit
