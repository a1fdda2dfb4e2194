#include "kit/foundation/Timer.h"

#include <algorithm>

#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {
// Keeps a zero-interval repeating timer from spinning a loop pass forever.
constexpr double kShortestRepeat = 0.0001;
}  // namespace

std::shared_ptr<Timer> Timer::scheduled(double seconds, bool repeats, Callback callback) {
  return scheduled(RunLoop::main(), seconds, repeats, std::move(callback));
}

std::shared_ptr<Timer> Timer::scheduled(RunLoop& loop, double seconds, bool repeats, Callback callback) {
  const double interval = repeats ? std::max(seconds, kShortestRepeat) : std::max(seconds, 0.0);
  std::shared_ptr<Timer> timer(new Timer(loop, interval, repeats, std::move(callback)));
  loop.addTimer(timer, loop.now() + interval);
  return timer;
}

Timer::Timer(RunLoop& loop, double interval, bool repeats, Callback callback)
    : loop_(&loop),
      interval_(interval),
      repeats_(repeats),
      callback_(std::make_shared<Callback>(std::move(callback))) {}

void Timer::invalidate() {
  if (!valid_.exchange(false)) return;
  const auto keepAlive = weak_from_this().lock();  // the loop may hold the last reference
  if (RunLoop* loop = loop_) loop->removeTimer(*this);
  std::shared_ptr<Callback> released;
  {
    std::lock_guard lock(callbackMutex_);
    released = std::move(callback_);
  }
  // `released` goes here, outside the lock, in case its captures invalidate other timers.
}

void Timer::fire() {
  std::shared_ptr<Callback> callback;
  {
    std::lock_guard lock(callbackMutex_);
    callback = callback_;
  }
  if (callback && *callback && isValid()) (*callback)(*this);
}

}  // namespace kit
