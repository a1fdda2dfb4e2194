#include "server/http/PacedWakeups.h"

#include <microhttpd.h>

#include <vector>

namespace school {

PacedWakeups::~PacedWakeups() { stop(); }

bool PacedWakeups::sleep(MHD_Connection* connection, Clock::time_point due) {
  const std::lock_guard lock(mutex_);
  if (stopped_) return false;
  if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { wakeDue(stop); });
  // Suspended before it can be woken: a wake-up never meets a connection still running.
  MHD_suspend_connection(connection);
  sleeping_.emplace(due, connection);
  changed_.notify_one();
  return true;
}

void PacedWakeups::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  std::multimap<Clock::time_point, MHD_Connection*> sleeping;
  {
    const std::lock_guard lock(mutex_);
    sleeping.swap(sleeping_);
  }
  // Nothing sleeps any more: each reader, woken, ends its body.
  for (const auto& [due, connection] : sleeping) MHD_resume_connection(connection);
}

void PacedWakeups::wakeDue(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (sleeping_.empty()) {
      changed_.wait(lock, stop, [this] { return !sleeping_.empty(); });
      continue;
    }
    const Clock::time_point next = sleeping_.begin()->first;
    if (Clock::now() < next) {
      // A sooner wake-up coming in ends the wait early.
      changed_.wait_until(lock, stop, next,
                          [this, next] { return sleeping_.empty() || sleeping_.begin()->first < next; });
      continue;
    }
    std::vector<MHD_Connection*> due;
    for (const auto now = Clock::now(); !sleeping_.empty() && sleeping_.begin()->first <= now;) {
      due.push_back(sleeping_.begin()->second);
      sleeping_.erase(sleeping_.begin());
    }
    // Resumed outside the lock: the library's threads take it from their readers meanwhile.
    lock.unlock();
    for (MHD_Connection* connection : due) MHD_resume_connection(connection);
    lock.lock();
  }
}

}  // namespace school
