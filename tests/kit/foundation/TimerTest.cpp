#include "kit/foundation/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"

namespace kit {
namespace {

// A loop driven by a manual clock, so timers fire without waiting.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() { loop.setClock(clock); }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000.0);
  RunLoop loop;
};

TEST_F(TimerTest, RepeatingTimerFiresOncePerIntervalWhenTheClockJumps) {
  int fires = 0;
  auto timer = Timer::scheduled(loop, 1.0, true, [&](Timer&) { ++fires; });

  clock->advance(60);
  EXPECT_EQ(loop.runPending(), 60u);
  EXPECT_EQ(fires, 60);
  EXPECT_TRUE(timer->isValid());

  clock->advance(0.5);
  loop.runPending();
  EXPECT_EQ(fires, 60);
  clock->advance(0.5);
  loop.runPending();
  EXPECT_EQ(fires, 61);
}

TEST_F(TimerTest, TimersFireInDueOrder) {
  std::string order;
  auto a = Timer::scheduled(loop, 0.5, true, [&](Timer&) { order += "a"; });
  auto b = Timer::scheduled(loop, 0.75, true, [&](Timer&) { order += "b"; });
  auto c = Timer::scheduled(loop, 1.25, false, [&](Timer&) { order += "c"; });

  clock->advance(1.4);
  loop.runPending();
  EXPECT_EQ(order, "abac");
}

TEST_F(TimerTest, OneShotFiresOnceAndThenIsInvalid) {
  int fires = 0;
  auto timer = Timer::scheduled(loop, 3.0, false, [&](Timer&) { ++fires; });

  clock->advance(2.9);
  loop.runPending();
  EXPECT_EQ(fires, 0);
  EXPECT_TRUE(timer->isValid());

  clock->advance(10);
  loop.runPending();
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, InvalidationStopsFiringWhereverItHappens) {
  struct Case {
    const char* name;
    int invalidateAtFire;  // 0: before the first fire
    int expectedFires;
  };
  for (const Case& c : {Case{"before due", 0, 0}, Case{"inside first fire", 1, 1}, Case{"inside third fire", 3, 3}}) {
    SCOPED_TRACE(c.name);
    int fires = 0;
    auto timer = Timer::scheduled(loop, 1.0, true, [&](Timer& self) {
      if (++fires == c.invalidateAtFire) self.invalidate();
    });
    if (c.invalidateAtFire == 0) timer->invalidate();

    clock->advance(10);
    loop.runPending();
    EXPECT_EQ(fires, c.expectedFires);
    EXPECT_FALSE(timer->isValid());
  }
}

TEST_F(TimerTest, TimerScheduledFromATimerFiresAfterItsOwnInterval) {
  std::vector<std::string> fired;
  std::shared_ptr<Timer> inner;
  Timer::scheduled(loop, 1.0, false, [&](Timer&) {
    fired.push_back("outer");
    inner = Timer::scheduled(loop, 2.0, false, [&](Timer&) { fired.push_back("inner"); });
  });

  clock->advance(1);
  loop.runPending();
  EXPECT_EQ(fired, std::vector<std::string>{"outer"});

  clock->advance(1.5);
  loop.runPending();
  EXPECT_EQ(fired.size(), 1u);

  clock->advance(0.5);
  loop.runPending();
  EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerTest, LoopKeepsATimerAliveUntilInvalidatedThenReleasesItsCallback) {
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<Timer> weakTimer;
  {
    auto timer = Timer::scheduled(loop, 1.0, true, [captured](Timer&) { ++*captured; });
    weakTimer = timer;
  }
  clock->advance(2);
  loop.runPending();
  EXPECT_EQ(*captured, 2);
  ASSERT_FALSE(weakTimer.expired());

  weakTimer.lock()->invalidate();
  EXPECT_TRUE(weakTimer.expired());
  EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(TimerTest, InvalidatingAfterTheLoopIsGoneIsSafe) {
  std::shared_ptr<Timer> timer;
  {
    RunLoop shortLived;
    timer = Timer::scheduled(shortLived, 1.0, true, [](Timer&) {});
  }
  timer->invalidate();
  EXPECT_FALSE(timer->isValid());
}

TEST(MainTimerTest, ScheduledWithoutALoopUsesTheMainLoop) {
  auto clock = std::make_shared<ManualClock>(0.0);
  RunLoop::main().setClock(clock);
  bool fired = false;
  Timer::scheduled(0.25, false, [&](Timer&) { fired = true; });

  clock->advance(0.25);
  RunLoop::main().runPending();
  EXPECT_TRUE(fired);
  RunLoop::main().reset();
}

}  // namespace
}  // namespace kit
