#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/circles/FeedReaction.h"
#include "server/circles/FeedReactionTables.h"
#include "server/circles/FeedRows.h"

namespace kit {
class Store;
}

namespace school {

class SchoolDatabase;

// A feed's tables (the circles' posts, the growth records) with the comments and praises under
// its items, which every feed keeps alike. Every write is one save, and a failed one is taken back,
// so the file and later reads stay as they were.
class FeedBook {
 public:
  enum class Change { done, unchanged, failed };

  virtual ~FeedBook();
  FeedBook(const FeedBook&) = delete;
  FeedBook& operator=(const FeedBook&) = delete;

  // Oldest first.
  std::vector<FeedComment> comments(RecordId itemId) const;
  std::optional<FeedComment> comment(RecordId id) const;
  // The comment as stored, with its new id.
  kit::Result<FeedComment> addComment(FeedComment comment);
  kit::Result<void> deleteComment(RecordId id);

  // Oldest first.
  std::vector<FeedPraise> praises(RecordId itemId) const;
  // unchanged: the account had praised the item already (addPraise) or had not (cancelPraise).
  Change addPraise(RecordId itemId, RecordId accountId, double now);
  Change cancelPraise(RecordId itemId, RecordId accountId);

 protected:
  FeedBook(SchoolDatabase& database, const FeedReactionTables& tables);

  SchoolDatabase& database() const { return database_; }
  // Within a turn on the store: adds the reactions' rows to `inserted`.
  void insertReactions(kit::Store& store, const std::vector<FeedComment>& comments,
                       const std::vector<FeedPraise>& praises, feed_rows::Rows& inserted) const;
  // Within a turn on the store: deletes what hangs under an item and answers how to take it back.
  std::function<void()> deleteReactionsUnder(kit::Store& store, RecordId itemId) const;

 private:
  SchoolDatabase& database_;
  const FeedReactionTables& tables_;
};

}  // namespace school
