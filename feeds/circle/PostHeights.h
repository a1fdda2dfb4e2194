#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kit {
class Row;
}
class GroupCell;

// The feed row heights of posts, each measured once by filling a cell, until the post changes:
// the owner forgets a post whose row it reloads or whose page arrives again.
class PostHeights {
 public:
  PostHeights();
  ~PostHeights();
  PostHeights(const PostHeights&) = delete;
  PostHeights& operator=(const PostHeights&) = delete;

  double heightOf(const std::shared_ptr<kit::Row>& post, std::size_t row);
  void forget(std::int64_t postId) { heights_.erase(postId); }
  void clear() { heights_.clear(); }

 private:
  std::shared_ptr<GroupCell> measuringCell_;
  std::unordered_map<std::int64_t, double> heights_;
};
