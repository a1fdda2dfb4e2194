#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace school {

// Records read from the data file lately, by key, so that requests that read the same rows again
// need not go to the file. Bounded: when full it starts afresh. Safe across threads.
//
// Whatever writes a kept record forgets it after the write has landed. A read that misses takes a
// ticket before it reads the file and hands it to keep; a forget meanwhile makes the ticket stale,
// so a record read just before a write landed is never kept.
template <typename Key, typename Record>
class ReadThroughCache {
 public:
  using Ticket = std::uint64_t;

  explicit ReadThroughCache(std::size_t capacity) : capacity_(capacity) {}
  ReadThroughCache(const ReadThroughCache&) = delete;
  ReadThroughCache& operator=(const ReadThroughCache&) = delete;

  std::optional<Record> find(const Key& key) const {
    const std::shared_lock lock(mutex_);
    const auto found = records_.find(key);
    if (found == records_.end()) return std::nullopt;
    return found->second;
  }

  // Taken before reading a record from the file, and handed to keep.
  Ticket ticket() const {
    const std::shared_lock lock(mutex_);
    return forgotten_;
  }

  void keep(const Key& key, const Record& record, Ticket ticket) {
    if (capacity_ == 0) return;
    const std::unique_lock lock(mutex_);
    if (ticket != forgotten_) return;
    if (records_.size() >= capacity_) records_.clear();
    records_.insert_or_assign(key, record);
  }

  // The kept record of the key, else what `read` answers (an optional record), kept when found.
  template <typename Read>
  std::optional<Record> findOrRead(const Key& key, Read&& read) {
    if (auto kept = find(key)) return kept;
    const Ticket before = ticket();
    std::optional<Record> record = std::forward<Read>(read)();
    if (record) keep(key, *record, before);
    return record;
  }

  // Call after the change of the key's record is written.
  void forget(const Key& key) {
    const std::unique_lock lock(mutex_);
    records_.erase(key);
    ++forgotten_;
  }

  // Call after a change of any kept record is written.
  void forgetAll() {
    const std::unique_lock lock(mutex_);
    records_.clear();
    ++forgotten_;
  }

 private:
  std::size_t capacity_;
  mutable std::shared_mutex mutex_;
  std::unordered_map<Key, Record> records_;
  Ticket forgotten_ = 0;  // how many forgets there were
};

}  // namespace school
