/*
 * Keeps each key's send times in ascending order, trimmed to the last hour, and derives the wait
 * from the pause rule and the hourly cap under one mutex.
 */
#include "server/access/SendLedger.h"

#include <algorithm>

namespace school {

SendLedger::SendLedger(SendPolicy policy) : policy_(policy) {}

double SendLedger::waitFor(const std::string& key, double now) const {
  std::lock_guard lock(mutex_);
  const auto found = sent_.find(key);
  if (found == sent_.end() || found->second.empty()) return 0;
  const std::deque<double>& times = found->second;
  double wait = times.back() + policy_.secondsBetween - now;
  const auto withinHour = std::count_if(times.begin(), times.end(), [&](double at) { return now - at < kHour; });
  if (policy_.perHour > 0 && withinHour >= policy_.perHour) {
    // Times are ascending, so the last withinHour entries are the hour's. Example: with a cap of 3
    // and sends at 0, 100 and 200, at 300 the oldest is 0 and the wait is 3300 seconds.
    const double oldestInHour = times[times.size() - static_cast<std::size_t>(withinHour)];
    wait = std::max(wait, oldestInHour + kHour - now);
  }
  return std::max(wait, 0.0);
}

void SendLedger::record(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  // Drops every key whose latest send is an hour old, so idle keys do not pile up in the map.
  std::erase_if(sent_, [&](const auto& item) { return now - item.second.back() >= kHour; });
  auto& times = sent_[key];
  times.push_back(now);
  while (!times.empty() && now - times.front() >= kHour) times.pop_front();
}

}  // namespace school
