#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "server/Circle.h"
#include "server/CircleAccess.h"
#include "server/FeedBook.h"

namespace kit {
class LockedStore;
}

namespace school {

// Posts newest first, and whether older ones follow.
struct CirclePostPage {
  std::vector<CirclePost> posts;
  bool more = false;
};

// The circles' posts, with the comments and praises under them, in a data file of their own.
class CircleBook : public FeedBook {
 public:
  static std::unique_ptr<CircleBook> open(const std::filesystem::path& file);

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

 private:
  explicit CircleBook(std::unique_ptr<kit::LockedStore> store);
};

}  // namespace school
