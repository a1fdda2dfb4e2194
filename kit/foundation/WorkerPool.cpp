#include "kit/foundation/WorkerPool.h"

#include <algorithm>

#include "kit/foundation/RunLoop.h"

namespace kit {

WorkerPool::WorkerPool(std::size_t threadCount) {
  threads_.reserve(threadCount);
  for (std::size_t i = 0; i < std::max<std::size_t>(threadCount, 1); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobAdded_.notify_all();
  for (auto& thread : threads_) thread.join();
}

WorkerPool& WorkerPool::shared() {
  // The main run loop is made first so that it is destroyed after the pool, whose last jobs may
  // still post completions to it.
  RunLoop::main();
  static WorkerPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4));
  return pool;
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  jobAdded_.notify_one();
}

bool WorkerPool::isIdle() {
  std::lock_guard lock(mutex_);
  return jobs_.empty() && running_ == 0;
}

void WorkerPool::work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      jobAdded_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and every queued job has run
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    job();
    job = nullptr;  // what it holds goes before the job counts as done
    std::lock_guard lock(mutex_);
    --running_;
  }
}

bool finishBackgroundWork() {
  // Long enough for the requests of jobs to be answered by a service that is still there.
  constexpr double atMostSeconds = 5;
  RunLoop& loop = RunLoop::main();
  const bool finished = loop.runUntil([] { return WorkerPool::shared().isIdle(); }, atMostSeconds);
  // What the last jobs handed back to the main thread.
  loop.runPending();
  return finished;
}

}  // namespace kit
