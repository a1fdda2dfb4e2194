/*
 * Keeps one entry per key in a map guarded by a single mutex; check only reads, while fail and
 * succeed change entries. An entry whose lock has ended and whose last failure is at least
 * lockSeconds old counts as forgotten. check treats it as open, and the next failure restarts its
 * count.
 */
#include "server/access/FailureLedger.h"

namespace school {
namespace {

// Past this many keys, forgotten ones are dropped as failures are counted.
constexpr std::size_t kPruneAbove = 4096;

}  // namespace

FailureLedger::FailureLedger(FailurePolicy policy) : policy_(policy) {}

bool FailureLedger::forgotten(const Entry& entry, double now) const {
  return now >= entry.lockedUntil && now - entry.lastFailure >= policy_.lockSeconds;
}

FailureLedger::Wait FailureLedger::check(const std::string& key, double now) const {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end() || forgotten(found->second, now)) return {};
  const Entry& entry = found->second;
  if (now < entry.lockedUntil) return {Verdict::locked, entry.lockedUntil - now};
  // With loginPerAccount {3, 30, 10, 900}, from the third failure on, each try waits 30 s after
  // the last failure. The tenth failure locks the key for 900 s.
  if (policy_.failuresBeforePause > 0 && entry.failures >= policy_.failuresBeforePause) {
    const double pauseEnds = entry.lastFailure + policy_.pauseSeconds;
    if (now < pauseEnds) return {Verdict::paused, pauseEnds - now};
  }
  return {};
}

void FailureLedger::fail(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  if (entries_.size() > kPruneAbove)
    std::erase_if(entries_, [&](const auto& item) { return forgotten(item.second, now); });
  Entry& entry = entries_[key];
  if (forgotten(entry, now)) entry = Entry{};
  entry.lastFailure = now;
  // A failuresBeforeLock of 0 never locks; the count then grows while failures keep coming within
  // lockSeconds.
  if (++entry.failures >= policy_.failuresBeforeLock && policy_.failuresBeforeLock > 0) {
    entry.lockedUntil = now + policy_.lockSeconds;
    entry.failures = 0;  // once the lock ends, the count starts again
  }
}

void FailureLedger::succeed(const std::string& key) {
  std::lock_guard lock(mutex_);
  entries_.erase(key);
}

}  // namespace school
