/*
 * Counts entered work under one mutex. The last leave takes the pending notifications and wakes
 * waiters, and async brackets each task with enter and leave.
 */
#include "kit/foundation/DispatchGroup.h"

#include <chrono>
#include <stdexcept>

#include "kit/foundation/Dispatch.h"

namespace kit {

void DispatchGroup::enter() {
  std::lock_guard lock(mutex_);
  ++count_;
}

void DispatchGroup::leave() {
  std::vector<Notification> ready;
  {
    std::lock_guard lock(mutex_);
    if (count_ == 0) throw std::logic_error("DispatchGroup::leave without a matching enter");
    if (--count_ > 0) return;
    // Taking the list out under the lock lets the group be reused at once; the tasks are posted
    // only after the lock is released.
    ready.swap(notifications_);
    // Under the lock: a waiter may destroy the group as soon as it sees the count at zero.
    emptied_.notify_all();
  }
  for (auto& notification : ready) deliver(std::move(notification));
}

void DispatchGroup::async(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> task) {
  enter();
  // Captures this, not a shared pointer, hence the rule that the group must outlive the task.
  queue->async([this, task = std::move(task)] {
    task();
    leave();
  });
}

void DispatchGroup::notify(std::function<void()> task) { notify(nullptr, std::move(task)); }

void DispatchGroup::notify(std::shared_ptr<DispatchQueue> queue, std::function<void()> task) {
  Notification notification{std::move(queue), std::move(task)};
  {
    std::lock_guard lock(mutex_);
    if (count_ > 0) {
      notifications_.push_back(std::move(notification));
      return;
    }
  }
  deliver(std::move(notification));
}

bool DispatchGroup::wait(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  // The predicate rechecks the count after every wake-up and answers true at once when it is
  // already zero.
  return emptied_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return count_ == 0; });
}

void DispatchGroup::deliver(Notification notification) {
  if (notification.queue) {
    notification.queue->async(std::move(notification.task));
  } else {
    dispatchMain(std::move(notification.task));
  }
}

}  // namespace kit
