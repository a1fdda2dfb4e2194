#include "kit/foundation/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace kit {
namespace {

using namespace std::chrono_literals;

// The threads jobs ran on, and a meeting point for jobs that must run at the same time.
struct JobLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::set<std::thread::id> threads;
  int arrived = 0;
  int finished = 0;

  void record() {
    std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
  }
  // Answers whether `count` jobs were running at once before the time ran out.
  bool meet(int count) {
    std::unique_lock lock(mutex);
    ++arrived;
    changed.notify_all();
    return changed.wait_for(lock, 5s, [&] { return arrived >= count; });
  }
  void finish() {
    std::lock_guard lock(mutex);
    ++finished;
    changed.notify_all();
  }
  void waitForFinished(int count) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, 5s, [&] { return finished >= count; });
  }
};

void waitUntilIdle(WorkerPool& pool) {
  for (int i = 0; i < 500 && !pool.isIdle(); ++i) std::this_thread::sleep_for(10ms);
}

TEST(WorkerPoolTest, JobsOneAtATimeShareOneThread) {
  WorkerPool pool(4);
  JobLog log;
  for (int job = 0; job < 3; ++job) {
    pool.submit([&] {
      log.record();
      log.finish();
    });
    log.waitForFinished(job + 1);
    waitUntilIdle(pool);
  }
  EXPECT_EQ(log.threads.size(), 1u) << "a free thread was there for each job";
}

TEST(WorkerPoolTest, JobsAtOnceGetAThreadEachUpToTheLimit) {
  constexpr int limit = 3;
  WorkerPool pool(limit);
  JobLog log;
  std::atomic<int> metTheOthers = 0;
  for (int job = 0; job < limit; ++job) {
    pool.submit([&] {
      log.record();
      if (log.meet(limit)) ++metTheOthers;
      log.finish();
    });
  }
  // Over the limit: waits for a thread to come free.
  pool.submit([&] {
    log.record();
    log.finish();
  });
  log.waitForFinished(limit + 1);
  EXPECT_EQ(metTheOthers, limit) << "every job ran while the others did";
  EXPECT_EQ(log.threads.size(), std::size_t(limit));
}

TEST(WorkerPoolTest, QueuedJobsRunBeforeThePoolGoes) {
  std::atomic<int> ran = 0;
  {
    WorkerPool pool(1);
    for (int job = 0; job < 5; ++job) {
      pool.submit([&] {
        std::this_thread::sleep_for(1ms);
        ++ran;
      });
    }
  }
  EXPECT_EQ(ran, 5);
}

}  // namespace
}  // namespace kit
