#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/circles/Circle.h"
#include "server/circles/CircleAccess.h"
#include "server/circles/FeedBook.h"

namespace kit {
class EntityDescription;
}

namespace school {

// Posts newest first, and whether older ones follow.
struct CirclePostPage {
  std::vector<CirclePost> posts;
  bool more = false;
};

// The circles' posts, with the comments and praises under them.
class CircleBook : public FeedBook {
 public:
  explicit CircleBook(SchoolDatabase& database);

  bool isEmpty() const;
  kit::Result<void> insert(const std::vector<CirclePost>& posts, const std::vector<CircleComment>& comments,
                           const std::vector<CirclePraise>& praises);

  // The scope's posts older than the cursor (0: from the newest), at most `size`.
  CirclePostPage page(const CircleScope& scope, RecordId before, std::size_t size) const;
  std::optional<CirclePost> post(RecordId id) const;
  // The post as stored, with its new id.
  kit::Result<CirclePost> addPost(CirclePost post);
  // A post and everything under it.
  kit::Result<void> deletePost(RecordId id);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();
};

}  // namespace school
