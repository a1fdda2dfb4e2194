#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "server/Circle.h"
#include "server/CircleAccess.h"

namespace kit {
class LockedStore;
}

namespace school {

// Posts newest first, and whether older ones follow.
struct CirclePostPage {
  std::vector<CirclePost> posts;
  bool more = false;
};

// The circles' posts with their comments and praises, in a data file of their own. Every write
// is one save, and a failed one is taken back, so the file and later reads stay as they were.
class CircleBook {
 public:
  enum class Change { done, unchanged, failed };

  static std::unique_ptr<CircleBook> open(const std::filesystem::path& file);
  ~CircleBook();
  CircleBook(const CircleBook&) = delete;
  CircleBook& operator=(const CircleBook&) = delete;

  bool isEmpty() const;
  bool insert(const std::vector<CirclePost>& posts, const std::vector<CircleComment>& comments,
              const std::vector<CirclePraise>& praises);

  // The scope's posts older than the cursor (0: from the newest), at most `size`.
  CirclePostPage page(const CircleScope& scope, RecordId before, std::size_t size) const;
  std::optional<CirclePost> post(RecordId id) const;
  // The post as stored, with its new id.
  std::optional<CirclePost> addPost(CirclePost post);
  // A post and everything under it.
  bool deletePost(RecordId id);

  // Oldest first.
  std::vector<CircleComment> comments(RecordId postId) const;
  std::optional<CircleComment> comment(RecordId id) const;
  // The comment as stored, with its new id and time taken from the argument.
  std::optional<CircleComment> addComment(CircleComment comment);
  bool deleteComment(RecordId id);

  // Oldest first.
  std::vector<CirclePraise> praises(RecordId postId) const;
  // unchanged: the account had praised the post already (addPraise) or had not (cancelPraise).
  Change addPraise(RecordId postId, RecordId accountId, double now);
  Change cancelPraise(RecordId postId, RecordId accountId);

 private:
  explicit CircleBook(std::unique_ptr<kit::LockedStore> store);

  std::unique_ptr<kit::LockedStore> store_;
};

}  // namespace school
