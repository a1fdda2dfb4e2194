/*
 * Keeps a counter per user and a deadline-ordered map of waits, and makes every callback on one
 * background thread. wake() bumps the counter and moves that user's waits to due_. waitPast()
 * either queues its callback at once or files the wait under its deadline. The thread takes
 * overdue waits, swaps out due_, and makes the calls with the mutex released.
 */
#include "server/relay/RelayWakeups.h"

namespace school {

// The thread starts here and can touch the other members at once, which is why thread_ is declared
// last.
RelayWakeups::RelayWakeups() : thread_([this](std::stop_token stop) { callBack(stop); }) {}

// close() runs first, so every wait is called back while the thread still runs; only then is the
// thread stopped and joined.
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
    // The counter only grows, so a poll that saw 3 counts any number of later wakes as moved.
    ++marks_[userName];
    const auto found = waitsOfUser_.find(userName);
    if (found == waitsOfUser_.end()) return;
    for (const auto& key : found->second) {
      auto wait = waits_.extract(key);
      // These calls get moved true; waitsOfUser_ loses the whole user entry below, so forget() is
      // not needed.
      due_.emplace_back(std::move(wait.mapped().woken), true);
    }
    waitsOfUser_.erase(found);
  }
  changed_.notify_all();
}

void RelayWakeups::waitPast(const std::string& userName, std::uint64_t seen, Deadline deadline, Woken woken) {
  {
    std::lock_guard lock(mutex_);
    const auto found = marks_.find(userName);
    // A user with no entry has mark 0, the same as mark() reports, so seen 0 is not counted as
    // moved.
    const bool moved = found != marks_.end() && found->second != seen;
    if (closed_ || moved) {
      due_.emplace_back(std::move(woken), moved && !closed_);
    } else {
      // The arrival count breaks ties between equal deadlines, so no two waits share a key.
      const WaitKey key{deadline, arrivals_++};
      waits_.emplace(key, Wait{userName, std::move(woken)});
      waitsOfUser_[userName].push_back(key);
      if (waits_.begin()->first != key) return;  // the thread already wakes before it runs out
      newEarliest_ = true;
    }
  }
  changed_.notify_all();
}

std::size_t RelayWakeups::waiting() const {
  std::lock_guard lock(mutex_);
  return waits_.size();
}

void RelayWakeups::close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  changed_.notify_all();
  // Returns once no wait is left, nothing is due and no call is running; closed_ makes the thread
  // take every wait.
  changed_.wait(lock, [this] { return waits_.empty() && due_.empty() && !calling_; });
}

void RelayWakeups::forget(const std::string& userName, const WaitKey& key) {
  const auto user = waitsOfUser_.find(userName);
  if (user == waitsOfUser_.end()) return;
  std::erase(user->second, key);
  if (user->second.empty()) waitsOfUser_.erase(user);
}

void RelayWakeups::takeOverdue(Deadline now) {
  // Keys order by deadline first, so the loop stops at the first wait still in the future; once
  // closed, it takes all of them.
  while (!waits_.empty() && (closed_ || waits_.begin()->first.first <= now)) {
    auto wait = waits_.extract(waits_.begin());
    forget(wait.mapped().userName, wait.key());
    due_.emplace_back(std::move(wait.mapped().woken), false);
  }
}

void RelayWakeups::callBack(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const auto hasWork = [this] { return newEarliest_ || !due_.empty() || (closed_ && !waits_.empty()); };
  while (true) {
    newEarliest_ = false;
    takeOverdue(std::chrono::steady_clock::now());
    if (!due_.empty()) {
      std::vector<Call> calls;
      // The swap leaves due_ empty under the lock, so wake() and waitPast() can queue new calls
      // while these run.
      calls.swap(due_);
      calling_ = true;
      lock.unlock();
      // The callbacks run unlocked, so they may call mark, wake or waitPast without blocking on
      // mutex_.
      for (auto& [woken, moved] : calls) woken(moved);
      calls.clear();  // what the calls held goes before close() hears they are done
      lock.lock();
      calling_ = false;
      changed_.notify_all();
      continue;
    }
    // Stop is checked only once nothing is due, so queued callbacks still run before the thread
    // returns.
    if (stop.stop_requested()) return;
    if (waits_.empty()) {
      // hasWork also turns true when the wakeups are closed with waits left, so the loop goes back
      // to takeOverdue and drains them.
      changed_.wait(lock, stop, hasWork);
    } else {
      const Deadline earliest = waits_.begin()->first.first;  // a copy: the wait may go while this one sleeps
      changed_.wait_until(lock, stop, earliest, hasWork);
    }
  }
}

}  // namespace school
