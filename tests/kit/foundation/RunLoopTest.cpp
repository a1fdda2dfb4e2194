#include "kit/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/Timer.h"

namespace kit {
namespace {

using namespace std::chrono_literals;

TEST(RunLoopTest, RunsPostedTasksInOrderIncludingThosePostedWhileRunning) {
  RunLoop loop;
  std::vector<std::string> ran;
  loop.post([&] {
    ran.push_back("a");
    loop.post([&] { ran.push_back("c"); });
  });
  loop.post([&] { ran.push_back("b"); });

  EXPECT_EQ(loop.runPending(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(loop.hasPendingTasks());
}

TEST(RunLoopTest, RunUntilStopsAsSoonAsDoneAndLeavesTheRest) {
  RunLoop loop;
  int ran = 0;
  loop.post([&] { ++ran; });
  loop.post([&] { ++ran; });

  EXPECT_TRUE(loop.runUntil([&] { return ran == 1; }, 1.0));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(loop.hasPendingTasks());
}

TEST(RunLoopTest, RunUntilAnswersFalseAfterItsTimeout) {
  RunLoop loop;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(loop.runUntil([] { return false; }, 0.05));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(RunLoopTest, PostFromAnotherThreadWakesAWaitingRunUntil) {
  RunLoop loop;
  bool delivered = false;
  std::thread worker([&] {
    std::this_thread::sleep_for(20ms);
    loop.post([&] { delivered = true; });
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(loop.runUntil([&] { return delivered; }, 10.0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  worker.join();
}

TEST(RunLoopTest, RunUntilNoticesAConditionSetByAnotherThreadWithoutAPost) {
  RunLoop loop;
  std::atomic<bool> flag{false};
  std::thread worker([&] {
    std::this_thread::sleep_for(20ms);
    flag = true;
  });
  EXPECT_TRUE(loop.runUntil([&] { return flag.load(); }, 10.0));
  worker.join();
}

TEST(RunLoopTest, StopFromAnotherThreadEndsRun) {
  RunLoop loop;
  int ran = 0;
  loop.post([&] { ++ran; });
  std::thread stopper([&] {
    std::this_thread::sleep_for(20ms);
    loop.post([&] { ++ran; });
    loop.stop();
  });
  loop.run();
  stopper.join();
  loop.runPending();
  EXPECT_EQ(ran, 2);
}

TEST(RunLoopTest, WakeUpHandlerIsCalledForEveryPost) {
  RunLoop loop;
  std::atomic<int> wakes{0};
  loop.setWakeUpHandler([&] { ++wakes; });
  std::thread poster([&] { loop.post([] {}); });
  poster.join();
  loop.post([] {});
  EXPECT_EQ(wakes.load(), 2);
}

TEST(RunLoopTest, ReportsTheEarliestValidTimer) {
  RunLoop loop;
  auto clock = std::make_shared<ManualClock>(1000.0);
  loop.setClock(clock);
  EXPECT_EQ(loop.nextTimerDue(), std::nullopt);

  auto later = Timer::scheduled(loop, 5.0, false, [](Timer&) {});
  auto sooner = Timer::scheduled(loop, 2.0, true, [](Timer&) {});
  EXPECT_EQ(loop.nextTimerDue(), 1002.0);

  sooner->invalidate();
  EXPECT_EQ(loop.nextTimerDue(), 1005.0);
  later->invalidate();
  EXPECT_EQ(loop.nextTimerDue(), std::nullopt);
}

TEST(RunLoopTest, ResetDropsTasksAndTimersAndRestoresTheSystemClock) {
  RunLoop loop;
  auto clock = std::make_shared<ManualClock>(0.0);
  loop.setClock(clock);
  bool ran = false;
  loop.post([&] { ran = true; });
  auto timer = Timer::scheduled(loop, 1.0, true, [&](Timer&) { ran = true; });

  loop.reset();
  clock->advance(10);
  loop.runPending();

  EXPECT_FALSE(ran);
  EXPECT_FALSE(timer->isValid());
  EXPECT_GT(loop.now(), 1.0e9);  // real time again
}

TEST(RunLoopTest, MainIsOneLoopForTheProcess) { EXPECT_EQ(&RunLoop::main(), &RunLoop::main()); }

}  // namespace
}  // namespace kit
