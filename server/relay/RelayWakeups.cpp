#include "server/relay/RelayWakeups.h"

#include <algorithm>
#include <iterator>

namespace school {

RelayWakeups::RelayWakeups() : thread_([this](std::stop_token stop) { callBack(stop); }) {}

RelayWakeups::~RelayWakeups() {
  close();
  thread_.request_stop();
  thread_.join();
}

std::uint64_t RelayWakeups::mark(const std::string& userName) const {
  std::lock_guard lock(mutex_);
  const auto found = marks_.find(userName);
  return found == marks_.end() ? 0 : found->second;
}

void RelayWakeups::wake(const std::string& userName) {
  {
    std::lock_guard lock(mutex_);
    ++marks_[userName];
    const auto found = waits_.find(userName);
    if (found == waits_.end()) return;
    for (auto& wait : found->second) due_.emplace_back(std::move(wait.woken), true);
    waiting_ -= found->second.size();
    waits_.erase(found);
  }
  changed_.notify_all();
}

void RelayWakeups::waitPast(const std::string& userName, std::uint64_t seen, Deadline deadline, Woken woken) {
  {
    std::lock_guard lock(mutex_);
    const auto found = marks_.find(userName);
    const bool moved = found != marks_.end() && found->second != seen;
    if (closed_ || moved) {
      due_.emplace_back(std::move(woken), moved && !closed_);
    } else {
      waits_[userName].push_back({seen, deadline, std::move(woken)});
      ++waiting_;
      newWait_ = true;  // its deadline may come before the one the thread waits for
    }
  }
  changed_.notify_all();
}

std::size_t RelayWakeups::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

void RelayWakeups::close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return waits_.empty() && due_.empty() && !calling_; });
}

void RelayWakeups::takeOverdue(Deadline now) {
  for (auto user = waits_.begin(); user != waits_.end();) {
    auto& waits = user->second;
    const auto over = std::stable_partition(waits.begin(), waits.end(),
                                            [&](const Wait& wait) { return !closed_ && wait.deadline > now; });
    for (auto wait = over; wait != waits.end(); ++wait) due_.emplace_back(std::move(wait->woken), false);
    waiting_ -= static_cast<std::size_t>(std::distance(over, waits.end()));
    waits.erase(over, waits.end());
    user = waits.empty() ? waits_.erase(user) : std::next(user);
  }
}

std::optional<RelayWakeups::Deadline> RelayWakeups::earliestDeadline() const {
  std::optional<Deadline> earliest;
  for (const auto& [user, waits] : waits_) {
    for (const auto& wait : waits) {
      if (!earliest || wait.deadline < *earliest) earliest = wait.deadline;
    }
  }
  return earliest;
}

void RelayWakeups::callBack(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const auto hasWork = [this] { return newWait_ || !due_.empty() || (closed_ && !waits_.empty()); };
  while (true) {
    newWait_ = false;
    takeOverdue(std::chrono::steady_clock::now());
    if (!due_.empty()) {
      std::vector<Call> calls;
      calls.swap(due_);
      calling_ = true;
      lock.unlock();
      for (auto& [woken, moved] : calls) woken(moved);
      calls.clear();  // what the calls held goes before close() hears they are done
      lock.lock();
      calling_ = false;
      changed_.notify_all();
      continue;
    }
    if (stop.stop_requested()) return;
    if (const auto earliest = earliestDeadline()) {
      changed_.wait_until(lock, stop, *earliest, hasWork);
    } else {
      changed_.wait(lock, stop, hasWork);
    }
  }
}

}  // namespace school
