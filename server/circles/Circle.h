#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/circles/FeedReaction.h"
#include "server/store/SchoolRecords.h"

namespace school {

// A post of a class circle ("class", seen by its class) or of the school circle ("school", seen by
// the whole kindergarten).
struct CirclePost {
  RecordId id = 0;  // grows with time: the application pages and merges its cache by id
  std::string categ;
  RecordId kindergartenId = 0;
  RecordId classId = 0;  // 0 for a school post
  RecordId authorId = 0;
  std::string content;
  kit::Value piclist = kit::Value::array();  // [{type: 0 photo or 1 video, res: a media key}]
  std::string source;                        // "2": written in the application, so its author may delete it
  double addedAt = 0;                        // seconds since 1970
};

using CircleComment = FeedComment;  // itemId: the post
using CirclePraise = FeedPraise;

}  // namespace school
