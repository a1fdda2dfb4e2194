#pragma once

#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/circles/FeedReaction.h"

namespace school {

// The comment and praise tables of one feed's data file. Each feed names its tables and the column
// that holds the item, as its stored files already do.
class FeedReactionTables {
 public:
  // e.g. ("Circle", "post_id"): tables "CircleComment" and "CirclePraise".
  FeedReactionTables(const std::string& feed, std::string itemKey);

  const kit::EntityDescription& comments() const { return comments_; }
  const kit::EntityDescription& praises() const { return praises_; }
  const std::string& itemKey() const { return itemKey_; }

  FeedComment commentFrom(const kit::Row& row) const;
  FeedPraise praiseFrom(const kit::Row& row) const;
  void fill(kit::Row& row, const FeedComment& comment) const;
  void fill(kit::Row& row, const FeedPraise& praise) const;

 private:
  std::string itemKey_;
  kit::EntityDescription comments_;
  kit::EntityDescription praises_;
};

}  // namespace school
