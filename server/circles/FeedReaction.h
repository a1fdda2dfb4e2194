#pragma once

#include <string>

#include "server/store/SchoolRecords.h"

namespace school {

// A comment on a feed's item (a circle's post, a growth record), or a reply to one of its commenters.
struct FeedComment {
  RecordId id = 0;
  RecordId itemId = 0;
  RecordId authorId = 0;
  RecordId replyToId = 0;  // the addressee's account; 0 for a comment on the item itself
  std::string content;
  double addedAt = 0;  // seconds since 1970
};

struct FeedPraise {
  RecordId id = 0;
  RecordId itemId = 0;
  RecordId accountId = 0;
  double addedAt = 0;
};

}  // namespace school
