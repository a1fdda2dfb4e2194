#pragma once

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/store/SchoolRecords.h"

namespace school {

class FriendBook;
class FriendRequestBook;
class LabelBook;
class SchoolDatabase;

// The changes of a friendship that reach past the friendships' own table, each one transaction:
// either every table changes or none does.
class FriendshipChanges {
 public:
  FriendshipChanges(SchoolDatabase& database, FriendBook& friends, FriendRequestBook& requests, LabelBook& labels)
      : database_(database), friends_(friends), requests_(requests), labels_(labels) {}

  // The requester's pending request is accepted and the two become friends; refused when no such
  // request is pending or the write failed.
  kit::Result<void, ApiRefusal> befriend(RecordId requesterId, RecordId accepterId);
  // The friendship ends for both, and each leaves the other's labels; refused when they were no
  // friends or the write failed.
  kit::Result<void, ApiRefusal> unfriend(RecordId one, RecordId other);

 private:
  SchoolDatabase& database_;
  FriendBook& friends_;
  FriendRequestBook& requests_;
  LabelBook& labels_;
};

}  // namespace school
