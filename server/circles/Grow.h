#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/circles/FeedReaction.h"
#include "server/store/SchoolRecords.h"

namespace school {

// One entry of a child's growth record, written by the child's parent. The child's class and
// kindergarten are kept as they were when it was written, so that the class's teachers and the
// principal find it.
struct GrowRecord {
  RecordId id = 0;  // grows with time: the application pages and merges its cache by id
  RecordId kindergartenId = 0;
  RecordId classId = 0;
  RecordId kidId = 0;
  RecordId authorId = 0;
  std::string content;
  kit::Value piclist = kit::Value::array();  // [{type: 0 photo or 1 video, res: a media key}]
  std::string height;                        // cm as typed, empty when not given
  std::string weight;                        // kg as typed, empty when not given
  double addedAt = 0;                        // seconds since 1970
};

using GrowComment = FeedComment;  // itemId: the record
using GrowPraise = FeedPraise;

}  // namespace school
