#include "kit/foundation/DispatchQueue.h"

#include "kit/foundation/WorkerPool.h"

namespace kit {

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string name) {
  return std::make_shared<DispatchQueue>(Passkey{}, std::move(name), true, WorkerPool::shared());
}

std::shared_ptr<DispatchQueue> DispatchQueue::global() {
  static const auto queue = std::make_shared<DispatchQueue>(Passkey{}, "global", false, WorkerPool::shared());
  return queue;
}

DispatchQueue::DispatchQueue(Passkey, std::string name, bool serial, WorkerPool& pool)
    : name_(std::move(name)), serial_(serial), pool_(pool) {}

void DispatchQueue::async(std::function<void()> task) {
  if (!serial_) {
    pool_.submit(std::move(task));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (draining_) return;
    draining_ = true;
  }
  // The job holds the queue, so a queue dropped by its owner still runs what it was given.
  pool_.submit([self = shared_from_this()] { self->runNext(); });
}

void DispatchQueue::runNext() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) {
      draining_ = false;
      return;
    }
  }
  // One task per job, so a busy serial queue does not starve the others.
  pool_.submit([self = shared_from_this()] { self->runNext(); });
}

}  // namespace kit
