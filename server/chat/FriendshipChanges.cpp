/*
 * Each change runs inside one database transaction. A refusal from any step returns out of the
 * lambda, and the transaction's rollback undoes the steps already done.
 */
#include "server/chat/FriendshipChanges.h"

#include "server/chat/FriendBook.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/LabelBook.h"
#include "server/store/SchoolDatabase.h"

namespace school {

kit::Result<void, ApiRefusal> FriendshipChanges::befriend(RecordId requesterId, RecordId accepterId) {
  return database_.transact([&](SchoolTransaction& transaction) -> kit::Result<void, ApiRefusal> {
    // Accepting the request first means a request that is no longer pending refuses before any
    // friendship is written.
    KIT_TRY(requests_.accept(transaction, requesterId, accepterId));
    return friends_.addFriendship(transaction, requesterId, accepterId);
  });
}

kit::Result<void, ApiRefusal> FriendshipChanges::unfriend(RecordId one, RecordId other) {
  return database_.transact([&](SchoolTransaction& transaction) -> kit::Result<void, ApiRefusal> {
    KIT_TRY(friends_.removeFriendship(transaction, one, other));
    // Both directions are cleared, because each side may have filed the other under one of its own
    // labels. Each removal registers its own restore on rollback.
    labels_.forgetMember(transaction, one, other);
    labels_.forgetMember(transaction, other, one);
    return {};
  });
}

}  // namespace school
