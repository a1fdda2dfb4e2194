#include "server/chat/FriendshipChanges.h"

#include "server/chat/FriendBook.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/LabelBook.h"
#include "server/store/SchoolDatabase.h"

namespace school {

bool FriendshipChanges::befriend(RecordId requesterId, RecordId accepterId) {
  return database_.transact([&](SchoolTransaction& transaction) {
    return requests_.accept(transaction, requesterId, accepterId) &&
           friends_.addFriendship(transaction, requesterId, accepterId);
  });
}

bool FriendshipChanges::unfriend(RecordId one, RecordId other) {
  return database_.transact([&](SchoolTransaction& transaction) {
    if (!friends_.removeFriendship(transaction, one, other)) return false;
    labels_.forgetMember(transaction, one, other);
    labels_.forgetMember(transaction, other, one);
    return true;
  });
}

}  // namespace school
