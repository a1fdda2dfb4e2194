#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// A number per post that changes each time the rows linked to it (its praises and comments) are
// written, so that a feed row tells whether they changed by comparing a number instead of reading
// them. The book that writes those rows keeps it beside its store (the store's user info), so it
// lasts exactly as long as the rows it counts; a number is never given twice while it lasts.
class LinkedRevisions {
 public:
  // 0 while the post's linked rows are as the store opened with them.
  std::uint64_t of(const std::string& postId) const {
    const auto found = revisions_.find(postId);
    return found == revisions_.end() ? 0 : found->second;
  }

  void bump(const std::string& postId) { revisions_[postId] = ++latest_; }

 private:
  std::unordered_map<std::string, std::uint64_t> revisions_;
  std::uint64_t latest_ = 0;
};
