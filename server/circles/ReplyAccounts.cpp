/*
 * Resolves accounts by id, reading each from the store at most once per instance.
 */
#include "server/circles/ReplyAccounts.h"

#include <utility>

#include "server/store/SchoolStore.h"

namespace school {

const Account& ReplyAccounts::of(RecordId id) {
  auto known = known_.find(id);
  if (known == known_.end()) {
    // An account that is gone is stored as a blank account carrying the asked id, so later calls
    // for it skip the store.
    Account account = store_.accountById(id).value_or(Account{});
    account.id = id;
    known = known_.emplace(id, std::move(account)).first;
  }
  return known->second;
}

}  // namespace school
