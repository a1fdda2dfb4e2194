#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace school {

// Wakes the polls that wait for a user: every change to a user's mailbox or sessions moves the
// user's mark, and a poll waits until the mark has moved past what it saw. Read the mark before
// looking at the store, so that a change in between is never missed. A waiting poll holds no
// thread: it is called back, on the wakeups' one thread, once it is woken.
class RelayWakeups {
 public:
  using Deadline = std::chrono::steady_clock::time_point;
  // Whether the mark moved; false when the deadline passed or the relay closed.
  using Woken = std::function<void(bool moved)>;

  RelayWakeups();
  // Calls back every wait still under way, as closed.
  ~RelayWakeups();
  RelayWakeups(const RelayWakeups&) = delete;
  RelayWakeups& operator=(const RelayWakeups&) = delete;

  std::uint64_t mark(const std::string& userName) const;
  void wake(const std::string& userName);
  // Calls `woken` once the user's mark differs from `seen`, the deadline passes or close() is called.
  void waitPast(const std::string& userName, std::uint64_t seen, Deadline deadline, Woken woken);
  // Ends every wait, now and later, and returns once they have been called back: the service is stopping.
  void close();
  // How many waits are under way.
  std::size_t waiting() const;

 private:
  // Waits are ordered by deadline, then by arrival, so the next to run out is the first.
  using WaitKey = std::pair<Deadline, std::uint64_t>;
  struct Wait {
    std::string userName;
    Woken woken;
  };
  using Call = std::pair<Woken, bool>;

  void callBack(std::stop_token stop);
  // Moves the waits that are over (every one once closed) to the calls to make; under the lock.
  void takeOverdue(Deadline now);
  void forget(const std::string& userName, const WaitKey& key);

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::unordered_map<std::string, std::uint64_t> marks_;
  std::map<WaitKey, Wait> waits_;
  std::unordered_map<std::string, std::vector<WaitKey>> waitsOfUser_;
  std::uint64_t arrivals_ = 0;
  std::vector<Call> due_;
  bool closed_ = false;
  bool calling_ = false;      // the thread is making calls
  bool newEarliest_ = false;  // a wait runs out before the one the thread waits for
  std::jthread thread_;       // last: it stops before the rest goes
};

}  // namespace school
