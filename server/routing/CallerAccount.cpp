/*
 * Looks up the caller's account. call.session is read unchecked, so only routes whose access
 * admits a login may call this.
 */
#include "server/routing/CallerAccount.h"

#include "server/routing/ApiCall.h"
#include "server/store/SchoolStore.h"

namespace school {

kit::Result<Account, ApiRefusal> callerAccount(const SchoolStore& store, const ApiCall& call) {
  auto account = store.accountById(call.session->accountId);
  if (!account) return refuseMissingAccount();
  return std::move(*account);
}

}  // namespace school
