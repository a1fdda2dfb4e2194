#pragma once

#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/circles/FeedReaction.h"
#include "server/store/RecordTable.h"

namespace school {

// The comment and praise tables of one feed's data file. Each feed names its tables and the column
// that holds the item, as its stored files already do.
class FeedReactionTables {
 public:
  // e.g. ("Circle", "post_id"): tables "CircleComment" and "CirclePraise".
  FeedReactionTables(const std::string& feed, std::string itemKey);

  const kit::EntityDescription& comments() const { return comments_.description(); }
  const kit::EntityDescription& praises() const { return praises_.description(); }
  const std::string& itemKey() const { return itemKey_; }

  FeedComment commentFrom(const kit::Row& row) const { return comments_.from(row); }
  FeedPraise praiseFrom(const kit::Row& row) const { return praises_.from(row); }
  void fill(kit::Row& row, const FeedComment& comment) const { comments_.fill(row, comment); }
  void fill(kit::Row& row, const FeedPraise& praise) const { praises_.fill(row, praise); }

 private:
  std::string itemKey_;
  RecordTable<FeedComment> comments_;
  RecordTable<FeedPraise> praises_;
};

}  // namespace school
