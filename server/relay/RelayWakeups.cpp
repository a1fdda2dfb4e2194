#include "server/relay/RelayWakeups.h"

namespace school {

std::uint64_t RelayWakeups::mark(const std::string& userName) const {
  std::lock_guard lock(mutex_);
  const auto found = marks_.find(userName);
  return found == marks_.end() ? 0 : found->second;
}

void RelayWakeups::wake(const std::string& userName) {
  {
    std::lock_guard lock(mutex_);
    ++marks_[userName];
  }
  changed_.notify_all();
}

bool RelayWakeups::waitPast(const std::string& userName, std::uint64_t seen, Deadline deadline) {
  std::unique_lock lock(mutex_);
  const auto moved = [&] {
    const auto found = marks_.find(userName);
    return found != marks_.end() && found->second != seen;
  };
  ++waiting_;
  changed_.wait_until(lock, deadline, [&] { return closed_ || moved(); });
  --waiting_;
  return !closed_ && moved();
}

std::size_t RelayWakeups::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

void RelayWakeups::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

}  // namespace school
