#pragma once

#include <string>

#include "server/circles/FeedReaction.h"
#include "server/store/RecordTable.h"

namespace school {

// The comment and praise tables of one feed's data file. Each feed names its tables and the column
// that holds the item, as its stored files already do.
class FeedReactionTables {
 public:
  // e.g. ("Circle", "post_id"): tables "CircleComment" and "CirclePraise".
  FeedReactionTables(const std::string& feed, std::string itemKey);

  const RecordTable<FeedComment>& comments() const { return comments_; }
  const RecordTable<FeedPraise>& praises() const { return praises_; }
  const std::string& itemKey() const { return itemKey_; }

 private:
  std::string itemKey_;
  RecordTable<FeedComment> comments_;
  RecordTable<FeedPraise> praises_;
};

}  // namespace school
