#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace school {

// Wakes the polls that wait for a user: every change to a user's mailbox or sessions moves the
// user's mark, and a poll waits until the mark has moved past what it saw. Read the mark before
// looking at the store, so that a change in between is never missed.
class RelayWakeups {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  std::uint64_t mark(const std::string& userName) const;
  void wake(const std::string& userName);
  // Waits until the user's mark differs from `seen`, the deadline passes or close() is called;
  // answers whether the mark moved.
  bool waitPast(const std::string& userName, std::uint64_t seen, Deadline deadline);
  // Ends every wait, now and later: the service is stopping.
  void close();
  // How many waits are under way.
  std::size_t waiting() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, std::uint64_t> marks_;
  std::size_t waiting_ = 0;
  bool closed_ = false;
};

}  // namespace school
