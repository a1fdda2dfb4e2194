#pragma once

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/store/SchoolRecords.h"

namespace school {

class SchoolStore;
struct ApiCall;

// The signed-in caller's account, or the refusal that has the client log in again when the
// account is gone from the store.
kit::Result<Account, ApiRefusal> callerAccount(const SchoolStore& store, const ApiCall& call);

}  // namespace school
