/*
 * Drives DispatchQueue, DispatchGroup and the main RunLoop together. Work goes to serial or global
 * queues, and groups track it and report back on the main loop. dispatchMain and
 * finishBackgroundWork hand results to the main thread. Tests that wait turn the main loop
 * themselves with runUntil or runPending, because main-thread callbacks run only when it turns.
 */
#include "kit/foundation/Dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WorkerPool.h"

namespace kit {
namespace {

class DispatchTest : public ::testing::Test {
 protected:
  // Resetting the main loop drops anything a test left posted, so it cannot run in a later test.
  ~DispatchTest() override { RunLoop::main().reset(); }
};

TEST_F(DispatchTest, SerialQueueRunsTasksOneAtATimeInOrderOffTheMainThread) {
  auto queue = DispatchQueue::serial("test.serial");
  std::vector<int> order;  // touched only by the queue's tasks
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::atomic<bool> onMainThread{false};
  const auto mainThread = std::this_thread::get_id();
  DispatchGroup group;
  for (int i = 0; i < 50; ++i) {
    group.async(queue, [&, i] {
      // running counts the tasks inside the body at one time; any value above 1 means the queue
      // let two tasks overlap.
      if (++running > 1) overlapped = true;
      if (std::this_thread::get_id() == mainThread) onMainThread = true;
      order.push_back(i);
      --running;
    });
  }
  ASSERT_TRUE(group.wait(10.0));
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(onMainThread);
}

TEST_F(DispatchTest, QueueDroppedByItsOwnerStillRunsWhatItWasGiven) {
  std::atomic<int> ran{0};
  DispatchGroup group;
  {
    auto queue = DispatchQueue::serial("test.dropped");
    // The group's tasks keep running after the last handle to the queue goes out of scope.
    for (int i = 0; i < 5; ++i) group.async(queue, [&] { ++ran; });
  }
  ASSERT_TRUE(group.wait(10.0));
  EXPECT_EQ(ran.load(), 5);
}

TEST_F(DispatchTest, GroupNotifiesTheMainLoopOnceAllWorkHasLeft) {
  DispatchGroup group;
  std::atomic<int> finished{0};
  // A plain bool and int suffice because the notify callback runs on this thread while runUntil
  // turns the main loop.
  bool notified = false;
  int finishedWhenNotified = -1;
  for (int i = 0; i < 8; ++i) {
    group.async(DispatchQueue::global(), [&] { ++finished; });
  }
  group.notify([&] {
    notified = true;
    finishedWhenNotified = finished.load();
  });

  EXPECT_TRUE(RunLoop::main().runUntil([&] { return notified; }, 10.0));
  EXPECT_EQ(finishedWhenNotified, 8);
}

TEST_F(DispatchTest, NotifyOnAnEmptyGroupRunsAtOnceAndEnterLeaveReopensIt) {
  DispatchGroup group;
  int notified = 0;
  group.notify([&] { ++notified; });
  // With no work entered, the callback runs on the first turn of the main loop.
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 1);

  group.enter();
  group.notify([&] { ++notified; });
  RunLoop::main().runPending();
  // While the group holds an entered count, the callback waits; the matching leave releases it.
  EXPECT_EQ(notified, 1);
  group.leave();
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 2);
}

TEST_F(DispatchTest, LeaveWithoutEnterIsAProgrammingError) {
  DispatchGroup group;
  EXPECT_THROW(group.leave(), std::logic_error);
}

TEST_F(DispatchTest, WorkHopsBackToTheMainThreadWithDispatchMain) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id completionThread;
  bool done = false;
  DispatchQueue::serial("test.hop")->async([&] {
    dispatchMain([&] {
      completionThread = std::this_thread::get_id();
      done = true;
    });
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
  EXPECT_EQ(completionThread, mainThread);
}

// At a program's end a job that waits for the main loop, as one does that has the loop start its
// request, would wait for ever once the loop stops: the loop turns until the job is done and what
// it handed back to the main thread has run.
TEST_F(DispatchTest, FinishingBackgroundWorkTurnsTheMainLoopForTheJobsThatWaitOnIt) {
  std::atomic<bool> answered{false};
  bool handedBack = false;
  DispatchQueue::global()->async([&] {
    auto started = std::make_shared<std::promise<void>>();
    RunLoop::main().post([started] { started->set_value(); });
    answered = started->get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    dispatchMain([&] { handedBack = true; });
  });
  // finishBackgroundWork must turn the main loop. Otherwise the job's posted promise would never
  // be set, and the job would wait its full 10 seconds.
  EXPECT_TRUE(finishBackgroundWork());
  EXPECT_TRUE(answered);
  EXPECT_TRUE(handedBack);
  EXPECT_TRUE(WorkerPool::shared().isIdle());
}

}  // namespace
}  // namespace kit
