#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

// A fixed set of threads that run submitted jobs. The destructor lets queued jobs finish and
// joins every thread, so no thread outlives the pool.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threadCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static WorkerPool& shared();

  void submit(std::function<void()> job);
  // Whether every job submitted so far has run to its end.
  bool isIdle();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable jobAdded_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::size_t running_ = 0;
  std::vector<std::thread> threads_;
};

// For the end of a program, before the application is told it terminates: turns the main run loop
// until the shared pool's jobs have all run, for a few seconds at most; answers whether they have.
// A job may wait for the main loop (a request it has the loop start), which no longer turns once
// the program ends; and what a job holds has to go while the main thread still owns it.
bool finishBackgroundWork();

}  // namespace kit
