#include "server/relay/RelayWakeups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace school {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the wakeups called back, in order: the poll's name and whether its mark moved.
class WakeupCalls {
 public:
  RelayWakeups::Woken recorder(std::string poll) {
    return [this, poll = std::move(poll)](bool moved) {
      std::lock_guard lock(mutex_);
      calls_.push_back(poll + (moved ? ":moved" : ":over"));
    };
  }
  std::vector<std::string> taken() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

std::vector<std::string> callsAfter(WakeupCalls& calls, std::size_t count) {
  const auto until = Clock::now() + 5s;
  while (calls.taken().size() < count && Clock::now() < until) std::this_thread::sleep_for(2ms);
  return calls.taken();
}

TEST(RelayWakeupsTest, AWakeEndsOnlyTheWaitsOfItsUser) {
  WakeupCalls calls;  // outlives the wakeups, which call back what still waits as they go
  RelayWakeups wakeups;
  const auto later = Clock::now() + 1h;
  wakeups.waitPast("ann", 0, later, calls.recorder("ann-1"));
  wakeups.waitPast("bob", 0, later, calls.recorder("bob"));
  wakeups.waitPast("ann", 0, later + 1s, calls.recorder("ann-2"));
  wakeups.wake("ann");
  EXPECT_EQ(callsAfter(calls, 2), (std::vector<std::string>{"ann-1:moved", "ann-2:moved"}));
  EXPECT_EQ(wakeups.waiting(), 1u);
  EXPECT_EQ(wakeups.mark("ann"), 1u);

  // A wait that saw an older mark is over at once.
  wakeups.waitPast("ann", 0, later, calls.recorder("ann-3"));
  EXPECT_EQ(callsAfter(calls, 3).back(), "ann-3:moved");
  EXPECT_EQ(wakeups.waiting(), 1u);
}

TEST(RelayWakeupsTest, DeadlinesRunOutInTheirOrderWhateverTheOrderOfArrival) {
  WakeupCalls calls;  // outlives the wakeups, which call back what still waits as they go
  RelayWakeups wakeups;
  const auto now = Clock::now();
  // The later deadline comes first, so the thread must learn of the earlier one.
  wakeups.waitPast("ann", 0, now + 1h, calls.recorder("long"));
  wakeups.waitPast("bob", 0, now + 150ms, calls.recorder("second"));
  wakeups.waitPast("ann", 0, now + 50ms, calls.recorder("first"));
  EXPECT_EQ(callsAfter(calls, 2), (std::vector<std::string>{"first:over", "second:over"}));
  EXPECT_EQ(wakeups.waiting(), 1u);

  // The run-out wait no longer counts among ann's: waking ann ends only the one left.
  wakeups.wake("ann");
  EXPECT_EQ(callsAfter(calls, 3).back(), "long:moved");
  EXPECT_EQ(wakeups.waiting(), 0u);
}

TEST(RelayWakeupsTest, ClosingCallsBackEveryWaitAndEveryLaterOne) {
  WakeupCalls calls;  // outlives the wakeups, which call back what still waits as they go
  RelayWakeups wakeups;
  wakeups.waitPast("ann", 0, Clock::now() + 1h, calls.recorder("held"));
  wakeups.close();
  EXPECT_EQ(calls.taken(), (std::vector<std::string>{"held:over"}));
  wakeups.waitPast("bob", 0, Clock::now() + 1h, calls.recorder("late"));
  EXPECT_EQ(callsAfter(calls, 2).back(), "late:over");
  EXPECT_EQ(wakeups.waiting(), 0u);
}

}  // namespace
}  // namespace school
