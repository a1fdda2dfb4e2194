/*
 * Runs posted closures and clock-driven timers for one thread, with other threads only adding
 * work. Tasks sit in a FIFO deque and timers in a map ordered by due time, then by sequence, both
 * under one mutex. runOne takes a single item under the lock and runs it after unlocking, so
 * callbacks may post, schedule or invalidate timers. runPending, runUntil and run all turn the
 * loop through runOne. When nothing is ready they sleep in waitForWork, which post, stop, setClock
 * and addTimer end early through wake. Timer calls addTimer and removeTimer, and the map's
 * shared_ptr keeps each scheduled timer alive.
 */
#include "kit/foundation/RunLoop.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "kit/foundation/Timer.h"

namespace kit {

namespace {
// Bounds each wait so a `done` that changes without a post (a flag set by a worker) is noticed.
constexpr double kLongestWait = 0.01;

// Negative durations are clamped to zero, so deadlines and waits never run backwards:
// seconds(-0.5) is 0 s.
std::chrono::duration<double> seconds(double value) { return std::chrono::duration<double>(std::max(value, 0.0)); }
}  // namespace

RunLoop::RunLoop() : clock_(std::make_shared<SystemClock>()) {}

// A timer may outlive the loop through its own shared_ptr. Clearing loop_ keeps its later
// invalidate from reaching a destroyed loop.
RunLoop::~RunLoop() {
  std::lock_guard lock(mutex_);
  for (auto& [key, timer] : timers_) timer->loop_ = nullptr;
}

// On Linux the first thread's thread id equals the process id, and gettid is reached through
// syscall.
bool RunLoop::isMainThread() { return ::syscall(SYS_gettid) == ::getpid(); }

RunLoop& RunLoop::main() {
  // The function-local static is built on first use. It is destroyed at exit in reverse order of
  // construction, which WorkerPool::shared relies on.
  static RunLoop loop;
  return loop;
}

void RunLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // wake takes mutex_ itself, so it has to run after the lock above is released.
  wake();
}

void RunLoop::wake() {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    // The handler is copied under the lock and called outside it, so a handler that posts or
    // replaces itself does not deadlock on the non-recursive mutex.
    handler = wakeUpHandler_;
  }
  workPosted_.notify_all();
  if (handler) handler();
}

bool RunLoop::runOne(double timersDueBy) {
  std::function<void()> task;
  std::shared_ptr<Timer> timer;
  {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) {
      task = std::move(tasks_.front());
      tasks_.pop_front();
    } else if (!timers_.empty() && timers_.begin()->first.due <= timersDueBy) {
      auto first = timers_.begin();
      timer = std::move(first->second);
      timers_.erase(first);
      if (timer->repeats_) {
        // Rescheduled before it runs, so invalidating inside the callback removes it again; due
        // times advance by whole intervals so a clock jump fires every missed tick in order.
        timer->due_ += timer->interval_;
        // due_ and sequence_ are updated under the lock because removeTimer rebuilds the map key
        // from them.
        timer->sequence_ = nextSequence_++;
        timers_.emplace(TimerKey{timer->due_, timer->sequence_}, timer);
      }
    } else {
      return false;
    }
  }
  if (task) {
    task();
  } else {
    timer->fire();
    // A one-shot timer has already left the map, so invalidate here only drops its callback and
    // captures.
    if (!timer->repeats_) timer->invalidate();
  }
  return true;
}

std::size_t RunLoop::runPending() {
  // The due limit is fixed at the call, so catch-up stops. At now 10, a repeating timer with
  // interval 1 due at 7 fires at 7, 8, 9 and 10, giving 4, and then stops.
  const double dueBy = now();
  std::size_t count = 0;
  while (runOne(dueBy)) ++count;
  return count;
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  using Steady = std::chrono::steady_clock;
  // The timeout is measured in steady real time, while timers follow clock_, which may be a test
  // clock.
  const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(seconds(timeoutSeconds));
  while (true) {
    if (done()) return true;
    // Only one item runs between checks of done, so done is seen as soon as any task or fire makes
    // it true.
    if (runOne(now())) continue;
    const double remaining = std::chrono::duration<double>(deadline - Steady::now()).count();
    if (remaining <= 0) return false;
    // The cap keeps a done changed by another thread without a post from going unseen for more
    // than about 10 ms.
    waitForWork(std::min(remaining, kLongestWait));
  }
}

void RunLoop::run() {
  while (true) {
    {
      std::lock_guard lock(mutex_);
      // The flag is cleared on return, so a later run() starts afresh. A stop() made before run()
      // makes run return at once.
      if (stopRequested_) {
        stopRequested_ = false;
        return;
      }
    }
    if (runOne(now())) continue;
    waitForWork(1.0);
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake();
}

void RunLoop::waitForWork(double maxSeconds) {
  std::unique_lock lock(mutex_);
  double wait = maxSeconds;
  // clock_ is read directly because now() would lock mutex_ again. A timer already due gives a
  // wait of zero or less, which returns at once.
  if (!timers_.empty()) wait = std::min(wait, timers_.begin()->first.due - clock_->now());
  // The check happens under the same lock the wait releases, so a post between the check and the
  // wait still wakes it.
  if (!tasks_.empty() || stopRequested_ || wait <= 0) return;
  // The predicate covers only tasks and stop. A due timer is picked up when the timed wait runs
  // out.
  workPosted_.wait_for(lock, seconds(wait), [this] { return !tasks_.empty() || stopRequested_; });
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
  {
    std::lock_guard lock(mutex_);
    // Passing null goes back to the system clock.
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
  }
  // wake makes a waiting loop measure timer gaps again against the new clock.
  wake();
}

// The shared_ptr keeps the clock alive for the caller even if setClock replaces it meanwhile.
std::shared_ptr<Clock> RunLoop::clock() const {
  std::lock_guard lock(mutex_);
  return clock_;
}

double RunLoop::now() const { return clock()->now(); }

std::optional<double> RunLoop::nextTimerDue() const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.due;
}

bool RunLoop::hasPendingTasks() const {
  std::lock_guard lock(mutex_);
  return !tasks_.empty();
}

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  wakeUpHandler_ = std::move(handler);
}

// Tasks and timers are moved into locals under the lock, then destroyed or invalidated after it.
// nextSequence_ keeps counting.
void RunLoop::reset() {
  std::deque<std::function<void()>> tasks;
  std::vector<std::shared_ptr<Timer>> timers;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    for (auto& [key, timer] : timers_) timers.push_back(std::move(timer));
    timers_.clear();
    clock_ = std::make_shared<SystemClock>();
    stopRequested_ = false;
  }
  // Outside the lock: callbacks' captures may post or touch timers as they go.
  for (auto& timer : timers) timer->invalidate();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, double due) {
  {
    std::lock_guard lock(mutex_);
    // The key fields are set under the lock, so removeTimer and runOne see the same key that is
    // stored in the map.
    timer->due_ = due;
    timer->sequence_ = nextSequence_++;
    timers_.emplace(TimerKey{due, timer->sequence_}, timer);
  }
  wake();
}

void RunLoop::removeTimer(const Timer& timer) {
  std::shared_ptr<Timer> removed;  // released after the lock
  std::lock_guard lock(mutex_);
  auto found = timers_.find(TimerKey{timer.due_, timer.sequence_});
  // Comparing pointers makes sure only this timer's entry goes. A timer that runOne has already
  // taken out is not found, and nothing happens.
  if (found != timers_.end() && found->second.get() == &timer) {
    removed = std::move(found->second);
    timers_.erase(found);
  }
}

}  // namespace kit
