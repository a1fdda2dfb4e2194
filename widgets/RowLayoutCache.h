#pragma once

#include <cassert>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

// The laid-out rows of a list, each computed once from its record and the table's width, so that
// asking a row's height and then making its cell measure its texts once and build no views twice.
// An entry answers only for the revision (a fingerprint of the fields its layout reads) and the
// width it was computed for: an edited record or a new width lays out again by itself, so no
// screen has to remember to clear it. The least recently used entry goes once `capacity` are held.
template <typename Layout>
class RowLayoutCache {
 public:
  static constexpr std::size_t defaultCapacity = 512;

  explicit RowLayoutCache(std::size_t capacity = defaultCapacity) : capacity_(capacity) { assert(capacity_ > 0); }

  // The layout of row `id`, computed by `compute()` unless one for this revision and width is held.
  // The reference lasts until the next call.
  template <typename Compute>
  const Layout& layout(const std::string& id, std::size_t revision, double width, Compute&& compute) {
    if (const auto found = index_.find(id); found != index_.end()) {
      const auto entry = found->second;
      entries_.splice(entries_.begin(), entries_, entry);
      if (entry->revision != revision || entry->width != width) {
        entry->layout = std::forward<Compute>(compute)();
        entry->revision = revision;
        entry->width = width;
      }
      return entry->layout;
    }
    entries_.push_front(Entry{id, revision, width, std::forward<Compute>(compute)()});
    index_.emplace(id, entries_.begin());
    if (entries_.size() > capacity_) {
      index_.erase(entries_.back().id);
      entries_.pop_back();
    }
    return entries_.front().layout;
  }

  void clear() {
    index_.clear();
    entries_.clear();
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string id;
    std::size_t revision;
    double width;
    Layout layout;
  };

  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};
